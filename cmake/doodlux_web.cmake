# The page for web browsers: the program and the browser host, compiled to WebAssembly.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "DOODLUX_WEB builds with Emscripten: emcmake cmake -S . -B build-web -DDOODLUX_WEB=ON")
endif()

# The program's recoveries are exceptions.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
