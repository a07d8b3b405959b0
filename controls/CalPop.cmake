# Unit CalPop: the pop-up month calendar. The model, layout, painters and
# input rules are portable; the form over Win32 comes on top.
list(APPEND CONTROLS_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CalPopGeometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CalPopInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CalPopModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CalPopPaint.cpp)
list(APPEND CONTROLS_WIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CalPop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CalPopOwner.cpp)
