# PelvantoControls.exe under Wine: its scripted round as ./run demo plays it
# (exit code, report, pictures) under sl_SI and de_DE, and under en_US,
# where the controls' "." and day-first rules do not hold and it must end
# non-zero; and its window driven from outside through its contract.
if(WIN32 AND TARGET PelvantoControlsRound)
  set(controls_bin "${CMAKE_BINARY_DIR}/bin")
  add_executable(controls_round_test ${CMAKE_CURRENT_LIST_DIR}/demo/round_test.cpp)
  pelvanto_target(controls_round_test)
  target_link_libraries(controls_round_test PRIVATE rtl GTest::gtest GTest::gtest_main)
  target_compile_definitions(controls_round_test PRIVATE PELVANTO_BIN_DIR="${controls_bin}"
    PELVANTO_ROUNDS_DIR="${CMAKE_CURRENT_BINARY_DIR}/rounds")
  add_dependencies(controls_round_test PelvantoControlsRound)

  add_executable(controls_window_test ${CMAKE_CURRENT_LIST_DIR}/demo/window_test.cpp)
  pelvanto_target(controls_window_test)
  target_link_libraries(controls_window_test PRIVATE controls_driver rtl test_support_gui test_support_gui_own_desktop
    GTest::gtest GTest::gtest_main)
  target_compile_definitions(controls_window_test PRIVATE PELVANTO_BIN_DIR="${controls_bin}")
  add_dependencies(controls_window_test PelvantoControls)

  foreach(loc sl_SI de_DE en_US)
    set(filter "*EveryStep*")
    if(loc STREQUAL en_US)
      set(filter "*NonZero*")
    endif()
    add_test(NAME controls_round_${loc} COMMAND controls_round_test --gtest_filter=${filter})
    set_tests_properties(controls_round_${loc} PROPERTIES TIMEOUT 600 LABELS gui ENVIRONMENT
      "LC_ALL=${loc}.UTF-8;WINEPREFIX=${CMAKE_BINARY_DIR}/../wine/${loc};PELVANTO_ROUND_NAME=${loc}")
  endforeach()
  pelvanto_test_under_locales(controls_window_test NAME controls_window LOCALES sl_SI de_DE LABELS gui)
endif()
