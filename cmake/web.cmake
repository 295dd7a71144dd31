# The browser build's libraries: static WebAssembly archives that scripts/web-libs.sh builds
# into a prefix outside the clone. The archives are imported by path: naming them with -l on
# em++'s link line would switch on emscripten's downloadable ports instead, and the installed
# CMake configs of the static-only builds export other target names and ask for codecs this
# build leaves out.
set(BRIMHOLLOW_WEB_PREFIX "" CACHE PATH "Prefix holding the browser build's libraries")
if(NOT BRIMHOLLOW_WEB_PREFIX OR NOT EXISTS "${BRIMHOLLOW_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "BRIMHOLLOW_WEB_PREFIX must name the folder scripts/web-libs.sh printed")
endif()

function(bh_import_archive target archive)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION "${BRIMHOLLOW_WEB_PREFIX}/lib/${archive}"
    INTERFACE_INCLUDE_DIRECTORIES "${BRIMHOLLOW_WEB_PREFIX}/include;${BRIMHOLLOW_WEB_PREFIX}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()

bh_import_archive(SDL2::SDL2 libSDL2.a)
bh_import_archive(bh_freetype libfreetype.a)
bh_import_archive(SDL2_image::SDL2_image libSDL2_image.a SDL2::SDL2)
bh_import_archive(SDL2_ttf::SDL2_ttf libSDL2_ttf.a SDL2::SDL2 bh_freetype)
bh_import_archive(SDL2_mixer::SDL2_mixer libSDL2_mixer.a SDL2::SDL2)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${BRIMHOLLOW_WEB_PREFIX}/include")

# Exceptions as the desktop build has them; emscripten leaves them off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
