# The data module TDM and the statements of the NCARD row. The statement
# building is portable; the module itself runs over ODBC (Windows build).
add_library(ncard_statements STATIC ${CMAKE_CURRENT_LIST_DIR}/ncard_statements.cpp)
target_include_directories(ncard_statements PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(ncard_statements PUBLIC rtl)
pelvanto_target(ncard_statements)

if(WIN32)
  add_library(card_db STATIC ${CMAKE_CURRENT_LIST_DIR}/uDM.cpp)
  target_include_directories(card_db PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/include)
  target_link_libraries(card_db PUBLIC doa rtl PRIVATE ncard_statements)
  pelvanto_target(card_db)
endif()
