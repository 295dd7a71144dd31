# The browser build's output, a folder any static web host can serve as it is: the page, the
# program (.js and .wasm) and one data file holding the assets and the font.
set(BRIMHOLLOW_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the page and its files go")
set(BH_WEB_DIR "${CMAKE_SOURCE_DIR}/src/platform/web")
# The browser has no system fonts: the game's one font family ships in the data file.
set(BRIMHOLLOW_WEB_FONTS "/usr/share/fonts/truetype/dejavu" CACHE PATH "Folder of DejaVuSans.ttf")
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS "${BRIMHOLLOW_WEB_FONTS}/${font}")
    message(FATAL_ERROR "${BRIMHOLLOW_WEB_FONTS}/${font} is missing (fonts-dejavu-core)")
  endif()
endforeach()

# The JavaScript helpers SDL's browser audio calls. They are named with a '$', which no
# generator passes through a link line unharmed, so emcc reads them from a file.
file(WRITE "${CMAKE_BINARY_DIR}/web_library_funcs.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

file(GLOB_RECURSE BH_WEB_ASSETS CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set_target_properties(brimhollow PROPERTIES
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${BRIMHOLLOW_WEB_SITE}"
  LINK_DEPENDS "${BH_WEB_DIR}/storage.js;${BH_WEB_ASSETS}")
target_link_options(brimhollow PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  # SDL's audio resumes the page's sound on the first tap through these.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web_library_funcs.json"
  -lidbfs.js
  "SHELL:--pre-js ${BH_WEB_DIR}/storage.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${BRIMHOLLOW_WEB_FONTS}/DejaVuSans.ttf@/assets/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${BRIMHOLLOW_WEB_FONTS}/DejaVuSans-Bold.ttf@/assets/fonts/DejaVuSans-Bold.ttf")

# The whole site: the program and its page.
add_custom_command(OUTPUT "${BRIMHOLLOW_WEB_SITE}/index.html"
  COMMAND ${CMAKE_COMMAND} -E copy "${BH_WEB_DIR}/index.html" "${BRIMHOLLOW_WEB_SITE}/index.html"
  DEPENDS "${BH_WEB_DIR}/index.html"
  VERBATIM)
add_custom_target(web_site ALL DEPENDS brimhollow "${BRIMHOLLOW_WEB_SITE}/index.html")
