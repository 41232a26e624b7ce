# Shared settings for every Plenova target.

# Each target's sources are compiled in batches, a batch as one translation
# unit: the headers they share are read, and their templates and inline
# functions compiled, once a batch rather than once a file, which halves the
# build's processor time. With eight to a batch one compiler stays well under
# a gigabyte. Off, a changed file is rebuilt alone.
option(PLENOVA_UNITY_BUILD "Compile each target's sources in batches" ON)
set(PLENOVA_UNITY_BATCH_SIZE 8 CACHE STRING "Sources compiled together in one batch")

function(plenova_configure_target target)
  set_target_properties(${target} PROPERTIES
    UNITY_BUILD ${PLENOVA_UNITY_BUILD}
    UNITY_BUILD_BATCH_SIZE ${PLENOVA_UNITY_BATCH_SIZE})
  # In a batch every source is an included file, so GCC takes a class that
  # a source defines over its own unnamed-namespace types for one declared in
  # a header, where that would be a fault. The check stays on without batches.
  if(PLENOVA_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  target_compile_definitions(${target} PUBLIC
    PLENOVA_VERSION="${PROJECT_VERSION}")
endfunction()

# The sources of one subsystem folder. Globbing keeps the folder's file list in
# one place: the folder itself. PREFIX takes only the files whose names start
# with it; EXCLUDE leaves such files out.
function(plenova_folder_sources out folder)
  cmake_parse_arguments(FOLDER "" "PREFIX;EXCLUDE" "" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/${folder}/${FOLDER_PREFIX}*.cpp)
  if(FOLDER_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/${FOLDER_EXCLUDE}[^/]*\\.cpp$")
  endif()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

function(plenova_add_folder_sources target folder)
  plenova_folder_sources(sources ${folder} ${ARGN})
  target_sources(${target} PRIVATE ${sources})
endfunction()

# One layer of the program: a static library of its folders' sources over the
# layer below it. A layer whose folders hold no sources yet is an interface
# library, so the layers above it link the same way either way.
function(plenova_add_layer target)
  cmake_parse_arguments(LAYER "" "BELOW;PREFIX;EXCLUDE" "FOLDERS" ${ARGN})
  set(sources "")
  foreach(folder ${LAYER_FOLDERS})
    plenova_folder_sources(found ${folder} PREFIX "${LAYER_PREFIX}" EXCLUDE "${LAYER_EXCLUDE}")
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    plenova_configure_target(${target})
    target_link_libraries(${target} PUBLIC ${LAYER_BELOW})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${LAYER_BELOW})
  endif()
endfunction()

# One GoogleTest executable per source folder under tests/.
function(plenova_add_test_suite name)
  cmake_parse_arguments(SUITE "" "" "LIBRARIES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  plenova_configure_target(${name})
  target_link_libraries(${name} PRIVATE ${SUITE_LIBRARIES} plenova_test_support
    plenova_test_main GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "PLENOVA_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures"
    DISCOVERY_TIMEOUT 60)
endfunction()
