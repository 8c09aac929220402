# All or nothing for scripts/release.sh and release/libraries.sh, which source this and
# set $steps_say to their prefix of lines ("release"). A step runs in the background and
# is waited for: bash runs a trap only once the foreground command has ended, but stops
# a wait at once. A step is a function or a program run with errexit in force (inside
# "$( )" or after "||" bash drops it). A failed step or SIGINT, SIGTERM or SIGHUP ends
# the script, its line naming the step, after everything the step started has ended;
# the caller's EXIT trap then removes what the script had begun writing.

steps_say=${steps_say:-release}
step_name=""
step_pids=()

# start_step COMMAND...: starts COMMAND beside the others of the step named $step_name.
start_step() {
  "$@" &
  step_pids+=("$!")
}

# Waits for the commands start_step started; when one fails, stops the others and ends
# the script with status 1.
wait_step() {
  local pid status left other
  while [ ${#step_pids[@]} -gt 0 ]; do
    status=0
    pid=""
    wait -n -p pid "${step_pids[@]}" || status=$?
    # A command that ended before this wait may have been reaped already, and wait -n
    # then names none: the ended one is found and asked for its status.
    if [ -z "$pid" ]; then
      status=0
      for other in "${step_pids[@]}"; do
        kill -0 "$other" 2>/dev/null && continue
        pid=$other
        wait "$other" || status=$?
        break
      done
      [ -n "$pid" ] || continue
    fi
    left=()
    for other in "${step_pids[@]}"; do
      [ "$other" = "$pid" ] || left+=("$other")
    done
    step_pids=("${left[@]}")
    if [ "$status" -ne 0 ]; then
      stop_step
      fail_step
    fi
  done
}

# Ends the script with status 1 after the line that names the step $step_name as failed.
fail_step() {
  echo "$steps_say: $step_name failed" >&2
  exit 1
}

# Waits for the one command start_step started: its status, the script going on.
wait_step_status() {
  local status=0
  wait "${step_pids[0]}" || status=$?
  step_pids=()
  return "$status"
}

# run_step WHAT COMMAND...: runs COMMAND as the step WHAT.
run_step() {
  step_name=$1
  shift
  start_step "$@"
  wait_step
}

# The processes below the given ones, found by their parents in /proc. When this script
# leads its process group, every other process of the group is one of its own too: a
# Ctrl-C ends a step's parent commands as well and leaves their children to init.
descendants() {
  local -A children=()
  local stat line pid ppid pgrp rest found=() queue=("$@") child
  for stat in /proc/[0-9]*/stat; do
    { read -r line <"$stat"; } 2>/dev/null || continue
    pid=${stat#/proc/}
    pid=${pid%/stat}
    rest=${line##*) }
    read -r _ ppid pgrp _ <<<"$rest"
    children[$ppid]+=" $pid"
    if [ "$pgrp" = $$ ] && [ "$pid" != $$ ] && [ "$pid" != "$BASHPID" ]; then
      found+=("$pid")
    fi
  done
  while [ ${#queue[@]} -gt 0 ]; do
    for child in ${children[${queue[0]}]:-}; do
      found+=("$child")
      queue+=("$child")
    done
    queue=("${queue[@]:1}")
  done
  echo "${found[*]}"
}

# Whether a process is there and not a zombie.
is_running() {
  local line
  { read -r line <"/proc/$1/stat"; } 2>/dev/null || return 1
  line=${line##*) }
  [ "${line%% *}" != Z ]
}

# Ends every command of the step and everything they started: all are stopped first, so
# that none starts another that would escape, then sent SIGTERM; they have ten seconds
# to end before SIGKILL.
stop_step() {
  [ ${#step_pids[@]} -gt 0 ] || return 0
  local frozen=("${step_pids[@]}") new pid tries
  kill -STOP "${frozen[@]}" 2>/dev/null || true
  while :; do
    new=()
    for pid in $(descendants "${frozen[@]}"); do
      [[ " ${frozen[*]} " == *" $pid "* ]] || new+=("$pid")
    done
    [ ${#new[@]} -gt 0 ] || break
    kill -STOP "${new[@]}" 2>/dev/null || true
    frozen+=("${new[@]}")
  done
  kill -TERM "${frozen[@]}" 2>/dev/null || true
  kill -CONT "${frozen[@]}" 2>/dev/null || true
  for ((tries = 0; tries < 100; ++tries)); do
    for pid in "${frozen[@]}"; do
      is_running "$pid" && break
      pid=""
    done
    [ -n "$pid" ] || break
    sleep 0.1
  done
  kill -KILL "${frozen[@]}" 2>/dev/null || true
  wait "${step_pids[@]}" 2>/dev/null || true
  step_pids=()
}

# The trap of a signal: the step's commands end, and so does the script, with the
# status a shell gives a command the signal killed.
stop_on_signal() {
  trap '' INT TERM HUP
  stop_step
  echo "$steps_say: stopped by SIG$1${step_name:+ while $step_name}" >&2
  exit $((128 + $2))
}
trap 'stop_on_signal INT 2' INT
trap 'stop_on_signal TERM 15' TERM
trap 'stop_on_signal HUP 1' HUP
