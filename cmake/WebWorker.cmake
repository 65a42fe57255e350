# Writes PAGE/sw.js from SOURCE, its cache named after a hash of every file it keeps offline.
foreach(file index.html index.js index.wasm index.data manifest.webmanifest icon-192.png
    icon-512.png)
  file(SHA256 ${PAGE}/${file} hash)
  string(APPEND hashes "${hash}")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 TG_WEB_VERSION)
configure_file(${SOURCE} ${PAGE}/sw.js @ONLY)
