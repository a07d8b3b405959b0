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
  pelvanto_test_under_locales(SloDial3_windows_test LOCALES sl_SI LABELS gui
    ARGS --gtest_filter=*SlovenianCaptions*:*TheInputDialogGivesTheValueOnlyOnOk*:*AltWith*)
endif()
