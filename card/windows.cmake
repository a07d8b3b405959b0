# The card windows: TfStanje (unit uStanje), TfPodaljsa (unit kartice) and
# the stored definition of the token registration window (unit zetoni).
if(WIN32)
  add_library(card_windows STATIC
    ${CMAKE_CURRENT_LIST_DIR}/fPodaljsa.cpp
    ${CMAKE_CURRENT_LIST_DIR}/uStanje.cpp
    ${CMAKE_CURRENT_LIST_DIR}/zetoni.cpp)
  target_include_directories(card_windows PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(card_windows PUBLIC vcl dx rtl)
  pelvanto_target(card_windows)
endif()
