#!/bin/sh
# Rates a coil through the automation object of the running Ovrel with gdbus: sets the coil
# model, the entering air, the airflow and the evaporating temperature, solves and prints the
# duties. The program must be running, or registered with "ovrel --regserver" so that the first
# call starts it. Values are in base units: degC, m3/s, kW.
#
#   dxcoil_client.sh [MODEL [DB WB [AIRFLOW [EVAP]]]]
#   dxcoil_client.sh "600 x 900 4r 10f 8c" 27 19 1.2 4
set -eu

model=${1:-600 x 900 4r 10f 8c}
db=${2:-27}
wb=${3:-19}
airflow=${4:-1.2}
evap=${5:-4}

coil="--session --dest org.pellucor.Ovrel --object-path /org/pellucor/Ovrel/DxCoil"
interface=org.pellucor.Ovrel.DxCoil

# set NAME GVARIANT: a property put; numbers are doubles, so write them with a point.
set_property() {
  gdbus call $coil --method org.freedesktop.DBus.Properties.Set "$interface" "$1" "$2" >/dev/null
}
# get NAME: the value without its GVariant wrapping ("(<27.0>,)" gives 27.0).
get_property() {
  gdbus call $coil --method org.freedesktop.DBus.Properties.Get "$interface" "$1" |
    sed -e 's/^(<//' -e 's/>,)$//' -e "s/^'//" -e "s/'$//"
}
# A number as a GVariant double: 27 -> 27.0
double() {
  case $1 in *.*|*e*|*E*) echo "$1" ;; *) echo "$1.0" ;; esac
}

# The model text is passed as a GVariant string; it must not hold a single quote.
set_property Model "<'$model'>"
# A wet bulb put keeps the relative humidity, so the dry bulb moves: put both a few times.
for pass in 1 2 3 4 5 6 7 8 9 10; do
  set_property DBon "<$(double "$db")>"
  set_property WBon "<$(double "$wb")>"
done
set_property InletAirflow "<$(double "$airflow")>"
set_property EvapTemp "<$(double "$evap")>"

duty=$(gdbus call $coil --method $interface.Solve | sed -e 's/^(//' -e 's/,)$//')
echo "Model           $(get_property Model)"
echo "Entering air    $(get_property DBon)/$(get_property WBon) degC"
echo "Total duty      $duty kW"
echo "Sensible duty   $(get_property Qs) kW"
echo "Leaving air     $(get_property DBo)/$(get_property WBo) degC"
echo "CalcState       $(get_property CalcState)"
