# Puts the site together:
#   cmake -DSITE_SRC=dir -DBUILD=dir -DTHREADS_BUILD=dir -DOUT=dir -DVERSION=x.y.z -P site.cmake
# Both programs go in, with one copy of their data (the same files packed alike); the page loads
# one. The service worker's cache is named after a hash of every file it serves, so each build
# replaces the last one's cache.
cmake_minimum_required(VERSION 3.20)
set(SINGLE brixora.js brixora.wasm)
set(THREADED brixora-mt.js brixora-mt.wasm brixora-mt.worker.js)
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(GLOB pages ${SITE_SRC}/*)
list(FILTER pages EXCLUDE REGEX "/sw\\.js$")
file(COPY ${pages} DESTINATION ${OUT})
foreach(f ${SINGLE} brixora.data)
  file(COPY ${BUILD}/${f} DESTINATION ${OUT})
endforeach()
foreach(f ${THREADED})
  file(COPY ${THREADS_BUILD}/${f} DESTINATION ${OUT})
endforeach()
file(MD5 ${BUILD}/brixora.data single_data)
file(MD5 ${THREADS_BUILD}/brixora-mt.data threaded_data)
if(NOT single_data STREQUAL threaded_data)
  message(FATAL_ERROR "the two programs packed their data differently: they cannot share brixora.data")
endif()

# The page's loading bar counts the program's bytes against these sizes.
file(SIZE ${OUT}/brixora.wasm wasm_bytes)
file(SIZE ${OUT}/brixora-mt.wasm mt_wasm_bytes)
file(SIZE ${OUT}/brixora.data data_bytes)
file(READ ${OUT}/index.html page)
string(REPLACE "__PROGRAM_BYTES__"
  "{ 'brixora.wasm': ${wasm_bytes}, 'brixora-mt.wasm': ${mt_wasm_bytes}, 'brixora.data': ${data_bytes} }"
  page "${page}")
file(WRITE ${OUT}/index.html "${page}")

find_program(NODE node REQUIRED)
execute_process(COMMAND ${NODE} ${SITE_SRC}/../tools/icons.mjs ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot draw the icons")
endif()

# The worker keeps the files every page needs and those of the one program the page runs.
file(GLOB served RELATIVE ${OUT} ${OUT}/*)
list(SORT served)
set(all "")
set(common "'./'")
foreach(f ${served})
  file(MD5 ${OUT}/${f} sum)
  string(APPEND all "${f}:${sum};")
  if(NOT f IN_LIST SINGLE AND NOT f IN_LIST THREADED)
    string(APPEND common ", '${f}'")
  endif()
endforeach()
function(quoted out)
  set(list "")
  foreach(f ${ARGN})
    string(APPEND list "${sep}'${f}'")
    set(sep ", ")
  endforeach()
  set(${out} "${list}" PARENT_SCOPE)
endfunction()
quoted(single_list ${SINGLE})
quoted(threaded_list ${THREADED})
string(MD5 hash "${all}")
string(SUBSTRING ${hash} 0 12 hash)
file(READ ${SITE_SRC}/sw.js sw)
string(REPLACE "__VERSION__" "${VERSION}-${hash}" sw "${sw}")
string(REPLACE "__COMMON_FILES__" "${common}" sw "${sw}")
string(REPLACE "__SINGLE_FILES__" "${single_list}" sw "${sw}")
string(REPLACE "__THREADED_FILES__" "${threaded_list}" sw "${sw}")
file(WRITE ${OUT}/sw.js "${sw}")

# Each file also as .br and .gz beside it, for servers that send them as they are; the service
# worker's list names the files, and the browser asks for them in whichever encoding it takes.
execute_process(COMMAND ${NODE} ${SITE_SRC}/../tools/precompress.mjs ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot precompress the site")
endif()
