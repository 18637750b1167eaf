#!/bin/sh
# Runs a command on a virtual display and exits with the command's own status. xvfb-run's status
# also speaks of its own temporary folder, which under load it at times fails to remove (status 5),
# and a test must not fail on that.
status_file=$(mktemp) || exit 1
xvfb-run -a sh -c '"$@"; echo $? >"$0"' "$status_file" "$@"
status=$(cat "$status_file")
rm -f "$status_file"
if [ -z "$status" ]; then
  echo "on_virtual_display.sh: the virtual display did not start" >&2
  exit 1
fi
exit "$status"
