# cmake -DSTAGE=<folder> -DMANIFEST=<file> -DMKPAK=<tool> -DPAK=<main.pak> -P PackContent.cmake
#
# Packs the data folder into "main.pak". First the folder loses every file
# that no rule makes any more (a source deleted or renamed), so the pack
# holds exactly the content of this build.
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${MANIFEST} wanted)
file(GLOB_RECURSE present RELATIVE ${STAGE} ${STAGE}/*)
foreach(file ${present})
  if(NOT file IN_LIST wanted)
    file(REMOVE ${STAGE}/${file})
  endif()
endforeach()
foreach(file ${wanted})
  if(NOT EXISTS ${STAGE}/${file})
    message(FATAL_ERROR "content: ${file} was not made")
  endif()
endforeach()
execute_process(COMMAND ${MKPAK} ${STAGE} ${PAK} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "content: mkpak failed")
endif()
