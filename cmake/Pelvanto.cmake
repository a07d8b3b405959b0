# Settings shared by the project's own targets.

set(PELVANTO_VERSION_TEXT "${PROJECT_VERSION}")

# Warnings as errors for our own code (not for GoogleTest).
function(pelvanto_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers)
  target_compile_definitions(${target} PRIVATE PELVANTO_VERSION="${PELVANTO_VERSION_TEXT}")
endfunction()

# A GoogleTest program registered with CTest; under the Windows build CTest
# runs it through Wine. LABELS lets ./run pick groups (for example "gui", "db").
function(pelvanto_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  pelvanto_target(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
  if(T_ENVIRONMENT)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${T_ENVIRONMENT}")
  endif()
endfunction()

# Runs a test program again under each of LOCALES, each in the Wine prefix of
# its own that ./run makes, as <program>_<locale> (NAME replaces <program>),
# with ARGS; PELVANTO_EXPECT_LOCALE tells the program which setting it runs
# under.
function(pelvanto_test_under_locales program)
  cmake_parse_arguments(L "" "NAME" "LOCALES;ARGS;LABELS" ${ARGN})
  if(NOT L_NAME)
    set(L_NAME ${program})
  endif()
  foreach(loc ${L_LOCALES})
    add_test(NAME ${L_NAME}_${loc} COMMAND ${program} ${L_ARGS})
    set_tests_properties(${L_NAME}_${loc} PROPERTIES TIMEOUT 600 ENVIRONMENT
      "LC_ALL=${loc}.UTF-8;WINEPREFIX=${CMAKE_BINARY_DIR}/../wine/${loc};PELVANTO_EXPECT_LOCALE=${loc}")
    if(L_LABELS)
      set_tests_properties(${L_NAME}_${loc} PROPERTIES LABELS "${L_LABELS}")
    endif()
  endforeach()
endfunction()
