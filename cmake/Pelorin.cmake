# Shared helpers for the project's targets.
include_guard(GLOBAL)

# Warnings on, errors for project code (not for generated sources).
function(pelorin_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# pelorin_add_gtest(NAME name LABEL label SOURCES ... LIBS ... [TIMEOUT s])
# One test program; each GoogleTest case becomes its own ctest entry with the label.
function(pelorin_add_gtest)
  cmake_parse_arguments(T "" "NAME;LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main Threads::Threads)
  pelorin_warnings(${T_NAME})
  # The discovered tests' properties carry one ENVIRONMENT item only (a list would be split), so the
  # folders also reach the code as compile definitions.
  target_compile_definitions(${T_NAME} PRIVATE
    PELORIN_SOURCE_DIR="${CMAKE_SOURCE_DIR}" PELORIN_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT}
               ENVIRONMENT "PELORIN_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

include(GoogleTest)
