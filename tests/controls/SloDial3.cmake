# Unit SloDial3: its layout in both trees; its dialogs as real windows under
# Wine, on a desktop of their own, also under Slovenian regional settings.
pelvanto_test(SloDial3_layout_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SloDial3_layout_test.cpp
  LIBS pelvanto_controls_core)

if(WIN32)
  pelvanto_test(SloDial3_windows_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SloDial3_windows_test.cpp
    LIBS pelvanto_controls test_support_gui test_support_gui_own_desktop
    LABELS gui)
  add_test(NAME SloDial3_windows_test_sl_SI COMMAND SloDial3_windows_test
    --gtest_filter=*SlovenianCaptions*:*TheInputDialogGivesTheValueOnlyOnOk*:*AltWith*)
  set_tests_properties(SloDial3_windows_test_sl_SI PROPERTIES TIMEOUT 600 LABELS gui ENVIRONMENT
    "LC_ALL=sl_SI.UTF-8;WINEPREFIX=${CMAKE_BINARY_DIR}/../wine/sl_SI")
endif()
