# The browser build: cube4.html, one page with the wasm inside; site/, the web app; and
# cube4-bench.html, the bench in a page. Each page carries the module that its search
# workers run.
set(CUBE4_WEB_DIR ${PROJECT_SOURCE_DIR}/web)
find_program(CUBE4_NODE node REQUIRED)
# make-page.mjs bundles the page's modules with it.
find_program(CUBE4_ESBUILD esbuild REQUIRED)
# The calls into the page, each program's own objects: a static library's would be left out,
# as nothing refers to their symbols.
set(web_sources ${CUBE4_PAGE_SOURCES} web/page_calls.cpp web/search_calls.cpp
  web/webgl_calls.cpp)
# Asyncify only on the functions on the way from the page's calls to the waits for its input
# and for the computer's search on the workers, each target's own: as the optimiser leaves
# them, a function called from one place having gone into its caller. A name that the module
# lacks fails the link (link-checked), so that a renamed function breaks the build, not the
# page. No file system and no code made at run time, which the site's content security
# policy forbids.
set(asyncify_game main readWord* *PageInput::underflow*
  std::__2::basic_istream* std::__2::basic_streambuf* *istreambuf_iterator* cube4Step cube4Key
  computerTurn* keyPressed* ComputerPlayer::move*)
set(asyncify_bench main ComputerPlayer::chooseMove*)
set(web_link_options -sASYNCIFY "-sASYNCIFY_IMPORTS=[pageScoreRootPoles]" -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH -sFILESYSTEM=0 -sDYNAMIC_EXECUTION=0
  "-sEXPORTED_RUNTIME_METHODS=[UTF8ToString]")
# Links target with the web's options and the Asyncify list of the functions named.
function(cube4_web_link target)
  list(JOIN ARGN "," only)
  target_link_options(${target} PRIVATE ${web_link_options} "-sASYNCIFY_ONLY=[${only}]")
  set_target_properties(${target} PROPERTIES CXX_LINKER_LAUNCHER ${CUBE4_WEB_DIR}/link-checked)
endfunction()

# The workers' module: the search alone, with no imports and no runtime.
add_executable(cube4-search-worker web/search_worker.cpp players/search_context.cpp)
target_include_directories(cube4-search-worker PRIVATE ${PROJECT_SOURCE_DIR})
set_target_properties(cube4-search-worker PROPERTIES SUFFIX .wasm)
target_link_options(cube4-search-worker PRIVATE --no-entry -sSTANDALONE_WASM
  -sINITIAL_MEMORY=262144 -sTOTAL_STACK=65536)
set(worker_wasm $<TARGET_FILE:cube4-search-worker>)
file(GLOB page_scripts CONFIGURE_DEPENDS ${CUBE4_WEB_DIR}/*.js)
set(page_sources ${PROJECT_SOURCE_DIR}/flow/console_texts.hpp ${CUBE4_WEB_DIR}/make-page.mjs
  ${CUBE4_WEB_DIR}/page.html ${page_scripts} ${CUBE4_WEB_DIR}/manifest.webmanifest
  ${CUBE4_WEB_DIR}/NOTICES.in ${CUBE4_WEB_DIR}/still.png ${CUBE4_WEB_DIR}/package.json
  cube4-search-worker)

# The single file: the wasm travels inside the page, which needs no fetch and so opens from
# file:// too.
set(shell ${CMAKE_CURRENT_BINARY_DIR}/shell.html)
add_custom_command(OUTPUT ${shell}
  COMMAND ${CUBE4_NODE} ${CUBE4_WEB_DIR}/make-page.mjs single ${CUBE4_WEB_DIR}
    ${EMSCRIPTEN_ROOT_PATH} ${worker_wasm} ${shell}
  DEPENDS ${page_sources} ${CUBE4_WEB_DIR}/icons/icon-32.png VERBATIM)
add_custom_target(cube4-shell DEPENDS ${shell})
target_sources(cube4 PRIVATE ${web_sources})
set_target_properties(cube4 PROPERTIES SUFFIX .html LINK_DEPENDS ${shell})
add_dependencies(cube4 cube4-shell)
cube4_web_link(cube4 ${asyncify_game})
target_link_options(cube4 PRIVATE -sSINGLE_FILE -sMINIFY_HTML=0 --shell-file ${shell})

# The site: cube4.js and cube4.wasm, compiled while it downloads, and the page around them.
set(site ${CMAKE_CURRENT_BINARY_DIR}/site)
add_executable(cube4-site flow/main.cpp ${web_sources})
target_link_libraries(cube4-site PRIVATE cube4_ui)
set_target_properties(cube4-site PROPERTIES OUTPUT_NAME cube4 SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${site})
cube4_web_link(cube4-site ${asyncify_game})
file(GLOB site_icons ${CUBE4_WEB_DIR}/icons/*.png)
add_custom_command(OUTPUT ${site}/index.html ${site}/sw.js
  COMMAND ${CUBE4_NODE} ${CUBE4_WEB_DIR}/make-page.mjs site ${CUBE4_WEB_DIR}
    ${EMSCRIPTEN_ROOT_PATH} ${worker_wasm} ${site}
  DEPENDS cube4-site ${page_sources} ${site_icons} ${CUBE4_WEB_DIR}/service-worker.js VERBATIM)
add_custom_target(site ALL DEPENDS ${site}/index.html ${site}/sw.js)

if(TARGET cube4-bench)
  # The bench in one page, on the page's own workers, reading the positions that the page
  # fetched as its standard input, which takes emscripten's file system.
  set(bench_shell ${CMAKE_CURRENT_BINARY_DIR}/bench-shell.html)
  add_custom_command(OUTPUT ${bench_shell}
    COMMAND ${CUBE4_NODE} ${CUBE4_WEB_DIR}/make-page.mjs bench ${CUBE4_WEB_DIR}
      ${EMSCRIPTEN_ROOT_PATH} ${worker_wasm} ${bench_shell}
    DEPENDS ${page_sources} ${CUBE4_WEB_DIR}/bench_page.js VERBATIM)
  add_custom_target(cube4-bench-shell DEPENDS ${bench_shell})
  set_target_properties(cube4-bench PROPERTIES SUFFIX .html LINK_DEPENDS ${bench_shell})
  add_dependencies(cube4-bench cube4-bench-shell)
  target_sources(cube4-bench PRIVATE ${PROJECT_SOURCE_DIR}/web/search_calls.cpp)
  cube4_web_link(cube4-bench ${asyncify_bench})
  target_link_options(cube4-bench PRIVATE -sFILESYSTEM=1 -sSINGLE_FILE -sMINIFY_HTML=0
    --shell-file ${bench_shell})
endif()
