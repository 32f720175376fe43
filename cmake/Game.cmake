# The game: every subsystem folder at the top of the tree, one library that the hosts and tests link.
file(GLOB_RECURSE QV_GAME_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/app/*.cpp ${PROJECT_SOURCE_DIR}/toolkit/*.cpp ${PROJECT_SOURCE_DIR}/frontend/*.cpp
  ${PROJECT_SOURCE_DIR}/panel/*.cpp ${PROJECT_SOURCE_DIR}/levels/*.cpp ${PROJECT_SOURCE_DIR}/bridge/*.cpp)
add_library(quavelle_game STATIC ${QV_GAME_SOURCES} ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
target_include_directories(quavelle_game PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(quavelle_game PUBLIC qv_engine)
qv_warnings(quavelle_game)
