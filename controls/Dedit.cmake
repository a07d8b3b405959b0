# Unit Dedit: the date edit control TDateEdit. Its text rules (renderings,
# blank patterns, validity, the repair on losing the focus) are portable.
list(APPEND CONTROLS_CORE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/dedit_repair.cpp)
list(APPEND CONTROLS_WIN_SOURCES ${CMAKE_CURRENT_LIST_DIR}/Dedit.cpp)
