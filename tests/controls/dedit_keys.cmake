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
  pelvanto_test_under_locales(controls_dedit_keys_window_test LOCALES sl_SI de_DE en_US LABELS gui)
endif()
