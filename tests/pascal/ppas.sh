#!/bin/sh
DoExitAsm ()
{ echo "An error occurred while assembling $1"; exit 1; }
DoExitLink ()
{ echo "An error occurred while linking $1"; exit 1; }
echo Linking /tmp/PDXPAS_Xui8ErHB/run_33/block_1_objfpc
OFS=$IFS
IFS="
"
/usr/bin/ld.bfd -b elf64-x86-64 -m elf_x86_64     -s  -L. -o /tmp/PDXPAS_Xui8ErHB/run_33/block_1_objfpc -T link4147.res -e _start
if [ $? != 0 ]; then DoExitLink /tmp/PDXPAS_Xui8ErHB/run_33/block_1_objfpc; fi
IFS=$OFS
