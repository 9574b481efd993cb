# Writes the site's service worker from its template: the files it keeps, and a version made from
# their contents, so that every build that changes the site is a new service worker.
#   cmake -DTEMPLATE=... -DOUTPUT=... -DSITE=folder -DFILES="a;b" -P service_worker.cmake
set(contents "")
set(listed "'./'")
foreach(file IN LISTS FILES)
  file(SHA256 "${SITE}/${file}" hash)
  string(APPEND contents "${file} ${hash}\n")
  string(APPEND listed ", '${file}'")
endforeach()
string(SHA256 SITE_VERSION "${contents}")
string(SUBSTRING "${SITE_VERSION}" 0 16 SITE_VERSION)
set(SITE_FILES "${listed}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
