# Shared settings for every Plenova target.

function(plenova_configure_target target)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  target_compile_definitions(${target} PUBLIC
    PLENOVA_VERSION="${PROJECT_VERSION}")
endfunction()

# Adds every source of one subsystem folder to a library. Globbing keeps the
# folder's file list in one place: the folder itself.
function(plenova_add_folder_sources target folder)
  file(GLOB sources CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  target_sources(${target} PRIVATE ${sources})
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
    GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "PLENOVA_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures"
    DISCOVERY_TIMEOUT 60)
endfunction()
