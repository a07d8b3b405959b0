# The date edit's keyboard editing rules, natively and under Wine.
pelvanto_test(dedit_keys_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dedit_keys_test.cpp
  LIBS pelvanto_controls_core)

if(WIN32)
  # The keyboard on the real control, on a desktop of its own, in a Wine
  # prefix per regional setting: the keys under sl_SI and de_DE, the pop-up's
  # full stops under en_US ("/").
  pelvanto_test(controls_dedit_keys_window_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/dedit_keys_window_test.cpp
    LIBS pelvanto_controls test_support_gui test_support_gui_own_desktop
    LABELS gui)
  foreach(loc sl_SI de_DE en_US)
    add_test(NAME controls_dedit_keys_window_test_${loc} COMMAND controls_dedit_keys_window_test)
    set_tests_properties(controls_dedit_keys_window_test_${loc} PROPERTIES TIMEOUT 600 LABELS gui ENVIRONMENT
      "LC_ALL=${loc}.UTF-8;WINEPREFIX=${CMAKE_BINARY_DIR}/../wine/${loc};PELVANTO_EXPECT_LOCALE=${loc}")
  endforeach()
endif()
