# Shared by the window tests: runs a command inside a fresh virtual X server.
# usage: in_xvfb <command> [args...]
in_xvfb() {
  xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" "$@"
}
