# The date edit's keyboard editing rules, natively and under Wine.
pelvanto_test(dedit_keys_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dedit_keys_test.cpp
  LIBS pelvanto_controls_core)
