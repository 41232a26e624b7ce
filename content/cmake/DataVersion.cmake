# cmake -DSTAGE=<folder> -DMANIFEST=<file> -DTEMPLATE=<config.xml.in> -DOUTPUT=<config.xml> -P DataVersion.cmake
#
# Fills in the data version of "config.xml" from the sounds the content
# holds. The program keeps decoded sounds in its data folder and empties that
# cache whenever the version changes, so a changed sound is never served
# stale from an earlier run.
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${MANIFEST} files)
set(digests "")
foreach(file ${files})
  if(file MATCHES "^sounds/")
    file(SHA256 ${STAGE}/${file} digest)
    string(APPEND digests "${file}=${digest}\n")
  endif()
endforeach()
string(SHA256 whole "${digests}")
# Seven hexadecimal digits make a positive number in any int.
string(SUBSTRING ${whole} 0 7 leading)
math(EXPR PLENOVA_DATA_VERSION "0x${leading}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
