# Puts the site together: cmake -DSITE_SRC=dir -DBUILD=dir -DOUT=dir -DVERSION=x.y.z -P site.cmake
# The service worker's cache is named after a hash of every file it serves, so each build
# replaces the last one's cache.
cmake_minimum_required(VERSION 3.20)
set(PROGRAM brixora.js brixora.wasm brixora.data)
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(GLOB pages ${SITE_SRC}/*)
list(FILTER pages EXCLUDE REGEX "/sw\\.js$")
file(COPY ${pages} DESTINATION ${OUT})
foreach(f ${PROGRAM})
  file(COPY ${BUILD}/${f} DESTINATION ${OUT})
endforeach()

# The page's loading bar counts the program's bytes against these sizes.
file(SIZE ${OUT}/brixora.wasm wasm_bytes)
file(SIZE ${OUT}/brixora.data data_bytes)
file(READ ${OUT}/index.html page)
string(REPLACE "__PROGRAM_BYTES__" "{ 'brixora.wasm': ${wasm_bytes}, 'brixora.data': ${data_bytes} }" page "${page}")
file(WRITE ${OUT}/index.html "${page}")

find_program(NODE node REQUIRED)
execute_process(COMMAND ${NODE} ${SITE_SRC}/../tools/icons.mjs ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot draw the icons")
endif()

file(GLOB served RELATIVE ${OUT} ${OUT}/*)
list(SORT served)
set(all "")
set(list "'./'")
foreach(f ${served})
  file(MD5 ${OUT}/${f} sum)
  string(APPEND all "${f}:${sum};")
  string(APPEND list ", '${f}'")
endforeach()
string(MD5 hash "${all}")
string(SUBSTRING ${hash} 0 12 hash)
file(READ ${SITE_SRC}/sw.js sw)
string(REPLACE "__VERSION__" "${VERSION}-${hash}" sw "${sw}")
string(REPLACE "__FILES__" "${list}" sw "${sw}")
file(WRITE ${OUT}/sw.js "${sw}")

# Each file also as .br and .gz beside it, for servers that send them as they are; the service
# worker's list names the files, and the browser asks for them in whichever encoding it takes.
execute_process(COMMAND ${NODE} ${SITE_SRC}/../tools/precompress.mjs ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot precompress the site")
endif()
