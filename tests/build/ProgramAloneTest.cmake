# The first command builds only the program before starting it: that build
# must still make everything the program reads at run time (its pack and its
# music module) and nothing of the tests or benchmarks, which take longer.
# Reads the commands the build tool would run for the program alone.
execute_process(COMMAND ${NINJA} -C ${BUILD} -t commands plenova
  OUTPUT_VARIABLE commands ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the build tool could not list the program's commands: ${errors}")
endif()

set(problems "")
# The pack is made or copied from another build; either way its path is
# named, as the commands quote it for the shell: within double quotes, with a
# "\" before each "\", "$", "`" and '"'.
string(REGEX REPLACE "([\\$`\"])" "\\\\\\1" quoted_pak "${PAK}")
string(FIND "${commands}" "${quoted_pak}" pack_at)
if(pack_at EQUAL -1)
  list(APPEND problems "no command makes ${PAK}")
endif()
file(RELATIVE_PATH module ${BUILD} ${MODULE})
string(FIND "${commands}" "-o ${module}" module_at)
if(module_at EQUAL -1)
  list(APPEND problems "no command links the music module ${module}")
endif()
string(REGEX MATCHALL "-o (tests|bench)/[^ ]+" extra "${commands}")
if(extra)
  list(JOIN extra ", " extra)
  list(APPEND problems "it also builds ${extra}")
endif()
if(problems)
  list(JOIN problems "; " problems)
  message(FATAL_ERROR "Building the program alone: ${problems}")
endif()
