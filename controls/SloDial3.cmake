# Unit SloDial3: the message and input dialogs.
list(APPEND CONTROLS_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SloDial3Tables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SloDial3Layout.cpp)
list(APPEND CONTROLS_WIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SloDial3.cpp)
