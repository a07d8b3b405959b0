# The date edit's keyboard editing: its text rules and date steps.
list(APPEND CONTROLS_CORE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/dedit_keys.cpp)
