# For the scripts that still source this file: the virtual display, the work
# folder and its clean-up are in the library now.
. "$(dirname "${BASH_SOURCE[0]}")/test-lib.sh"
