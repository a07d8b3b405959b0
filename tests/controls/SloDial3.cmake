# Unit SloDial3: its layout in both trees.
pelvanto_test(SloDial3_layout_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SloDial3_layout_test.cpp
  LIBS pelvanto_controls_core)
