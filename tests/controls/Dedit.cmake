# Unit Dedit: its text rules natively (and under Wine); the control itself on
# real windows under Wine, in a Wine prefix per regional setting: the full
# behaviour under sl_SI and de_DE ("." and day first), the failure handling
# under en_US ("/" and month first).
pelvanto_test(controls_dedit_repair_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/dedit_repair_test.cpp
  LIBS pelvanto_controls_core)

if(WIN32)
  pelvanto_test(controls_dedit_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/Dedit_test.cpp
    LIBS pelvanto_controls test_support_gui test_support_gui_own_desktop
    LABELS gui)
  pelvanto_test_under_locales(controls_dedit_test LOCALES sl_SI de_DE en_US LABELS gui)
endif()
