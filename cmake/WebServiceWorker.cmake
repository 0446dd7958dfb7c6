# Writes the page's sw.js with a cache name taken from the files it keeps (cmake -P).
set(content "")
foreach(file posewise.js posewise.wasm posewise.data)
  file(SHA256 ${PAGE_DIR}/${file} hash)
  string(APPEND content ${hash})
endforeach()
string(SHA256 id "${content}")
string(SUBSTRING ${id} 0 16 POSEWISE_WEB_BUILD_ID)
configure_file(${TEMPLATE} ${PAGE_DIR}/sw.js @ONLY)
