# Read by cpack before it makes the Debian package: the tools that find its dependencies.
foreach(tool dpkg-shlibdeps file)
  find_program(found_${tool} ${tool})
  if(NOT found_${tool})
    message(FATAL_ERROR "${tool} is missing: a package made without it would depend on nothing. "
                        "Install the Debian packages dpkg-dev and file (tools/packages.sh, PACKAGING_PACKAGES).")
  endif()
endforeach()
