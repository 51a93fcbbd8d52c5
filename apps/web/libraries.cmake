# The libraries of the web build, as the targets the native build finds with pkg-config and
# find_package. FLIGHT_WEB_LIBS is the prefix scripts/web-deps filled.
set(FLIGHT_WEB_LIBS "" CACHE PATH "where scripts/web-deps installed the web libraries")
if(NOT EXISTS "${FLIGHT_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "no web libraries in \"${FLIGHT_WEB_LIBS}\"; scripts/web builds them")
endif()

# No threads: the page runs from any static host, without cross-origin isolation headers.
add_compile_definitions(FLIGHT_NO_THREADS)
# Its libc++ has coroutines as std::experimental only, which clang calls deprecated.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

add_library(Threads::Threads INTERFACE IMPORTED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${FLIGHT_WEB_LIBS}/include")
add_library(box2d::box2d STATIC IMPORTED)
set_target_properties(box2d::box2d PROPERTIES IMPORTED_LOCATION "${FLIGHT_WEB_LIBS}/lib/libbox2d.a"
                                               INTERFACE_INCLUDE_DIRECTORIES "${FLIGHT_WEB_LIBS}/include")
add_library(ZLIB::ZLIB STATIC IMPORTED)
set_target_properties(ZLIB::ZLIB PROPERTIES IMPORTED_LOCATION "${FLIGHT_WEB_LIBS}/lib/libz.a"
                                           INTERFACE_INCLUDE_DIRECTORIES "${FLIGHT_WEB_LIBS}/include")
# By path: emcc takes -lSDL2_mixer and the like for requests of its own (ports).
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
set(web_lib "${FLIGHT_WEB_LIBS}/lib")
set_target_properties(PkgConfig::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${FLIGHT_WEB_LIBS}/include/SDL2"
  INTERFACE_LINK_LIBRARIES "${web_lib}/libSDL2_ttf.a;${web_lib}/libfreetype.a;${web_lib}/libSDL2_image.a;${web_lib}/libSDL2_mixer.a;${web_lib}/libSDL2.a")

# The page's file system: the assets and the font are packed at these paths.
set(FLIGHT_ASSET_DIR "/assets")
set(FLIGHT_FONT "/fonts/DejaVuSans.ttf")
