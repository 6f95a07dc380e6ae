# SPDX-License-Identifier: MIT
# Copies a text file with every line end written as CR LF, the Windows form.
#
#   cmake -DINPUT=in -DOUTPUT=out -P crlf.cmake
cmake_minimum_required(VERSION 3.25)
file(READ ${INPUT} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUTPUT} "${text}")
