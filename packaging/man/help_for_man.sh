#!/bin/sh
# Runs PROGRAM with the arguments that follow and passes on what it writes,
# its usage joined into one line: help2man takes the line after "Usage:" for
# the synopsis and every further line for the description, and our usages
# go on over several lines, each indented under the first.
#   help_for_man.sh PROGRAM --help
program=$1
shift
"$program" "$@" | sed -e '/^Usage:/{' -e ':more' -e 'N' -e 's/\n  */ /' -e 't more' -e 'P' -e 'D' -e '}'
