# Unit CalPop: the model, layout, painters and input rules natively, with a
# calendar that records what it draws.
pelvanto_test(calpop_core_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/calpop_recorder.cpp ${CMAKE_CURRENT_LIST_DIR}/calpop_geometry_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/calpop_input_test.cpp ${CMAKE_CURRENT_LIST_DIR}/calpop_model_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/calpop_paint_test.cpp
  LIBS pelvanto_controls_core)
