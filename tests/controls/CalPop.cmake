# Unit CalPop: the model, layout, painters and input rules natively, with a
# calendar that records what it draws.
pelvanto_test(calpop_core_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/calpop_recorder.cpp ${CMAKE_CURRENT_LIST_DIR}/calpop_geometry_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/calpop_input_test.cpp ${CMAKE_CURRENT_LIST_DIR}/calpop_model_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/calpop_paint_test.cpp
  LIBS pelvanto_controls_core)

if(WIN32)
  # The real pop-up under Wine, on a desktop of its own, under the default,
  # Slovenian and English regional settings.
  pelvanto_test(calpop_window_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/calpop_window_test.cpp
    LIBS pelvanto_controls test_support_gui test_support_gui_own_desktop
    LABELS gui)
  pelvanto_test_under_locales(calpop_window_test LOCALES sl_SI en_US LABELS gui)
endif()
