# The exchange with the card tools. card_handover: the hand-over file
# layouts, their reading, the paths and the tool command line, portable (the
# stand-in tools use it too). card_exchange: the Windows side of unit
# kartice (files, tool start, the wait).
add_library(card_handover STATIC
  ${CMAKE_CURRENT_LIST_DIR}/handover.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toolrun.cpp)
target_include_directories(card_handover PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(card_handover PUBLIC rtl)
pelvanto_target(card_handover)

if(WIN32)
  add_library(card_exchange STATIC ${CMAKE_CURRENT_LIST_DIR}/kartice_exchange.cpp)
  target_include_directories(card_exchange PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/include)
  target_link_libraries(card_exchange PUBLIC card_handover vcl rtl user32)
  pelvanto_target(card_exchange)
endif()
