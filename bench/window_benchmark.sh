#!/usr/bin/env bash
# Sets the windowed game against a bare SDL program of our own (bench/bare_window.cpp: plain SDL2,
# SDL_ttf and SDL_mixer calls, none of the game's classes) in a virtual X server of its own, and
# prints the figures of both side by side: the median of ROUNDS rounds, each round running the two
# programs in turn, so that a slow spell of the machine falls on both. It takes about three
# minutes, and fails only when it cannot run: the figures never make it fail.
#
# Usage: bench/window_benchmark.sh [BUILD_DIRECTORY]    (default: build at the top of the source tree)
set -euo pipefail
export LC_ALL=C

readonly ROUNDS=5
readonly SAMPLE_SECONDS=5
# After the first frame: long enough for the deal to end.
readonly SETTLE_SECONDS=1.5
# The first launch's tip has faded by then.
readonly LATE_IDLE_SECONDS=3
readonly START_TIMEOUT_SECONDS=20
readonly STOP_TIMEOUT_SECONDS=5
readonly FRAMES_PER_SECOND=60
# Every run deals this table.
readonly DECK="H5,CA,D6,SJ,C2,SQ,SA,H7,H2,CQ,H4,S9,DK,C6,D8,C7,HQ,D4,H10,SK,H9,C5,D5,D3,CJ,CK,\
S8,C10,H6,D10,S2,DJ,C4,H3,C8,DA,D2,S6,S3,HA,D7,C9,DQ,HJ,S7,D9,S5,S4,C3,HK,S10,H8"
# A first pass through the stock paints every card face before the measured taps. The measured
# taps are no whole number of passes, drawing one (25 taps) or three (9), so that the table
# ends unlike it began when the taps draw cards.
readonly WARM_UP_TAPS=25
readonly MEASURED_TAPS=52
# A drawn card slides for about seven frames: tapped every six, some card is always moving.
readonly FRAMES_PER_TAP=6
# Dragging a window's edge steps its size a pixel at a time: this many sizes, down and back up.
readonly RESIZE_STEPS=600

usage() {
  echo "Usage: $0 [BUILD_DIRECTORY]"
  echo "Runs build/klondike and build/bench/bare_window in a virtual X server (Xvfb) and prints their figures."
}

fail() {
  echo "window_benchmark: $*" >&2
  exit 1
}

if [[ $# -gt 1 ]]; then
  usage >&2
  exit 2
fi
if [[ ${1:-} == -h || ${1:-} == --help ]]; then
  usage
  exit 0
fi
build=${1:-$(cd "$(dirname "$0")/.." && pwd)/build}
game=$build/klondike
bare=$build/bench/bare_window
[[ -x $game ]] || fail "no game executable at $game: build first (cmake --build $build)"
[[ -x $bare ]] || fail "no bare window program at $bare: build with KLONDIKE_WINDOW and KLONDIKE_BENCHMARKS on"
command -v Xvfb >/dev/null || fail "Xvfb is not installed (Debian: apt-get install xvfb)"
command -v xdotool >/dev/null || fail "xdotool is not installed (Debian: apt-get install xdotool)"
[[ -n ${EPOCHREALTIME:-} ]] || fail "this shell has no EPOCHREALTIME: bash 5 or later is needed"
[[ -r /proc/self/status ]] || fail "no /proc to read processor time and memory from"

work=$(mktemp -d)
# At most one program runs at a time, beside the display server.
program_running=""
program_name=""
program_log=""
display_server=""
cleanup() {
  if [[ -n $program_running ]]; then
    kill -KILL "$program_running" 2>/dev/null || true
    wait "$program_running" 2>/dev/null || true
  fi
  if [[ -n $display_server ]]; then
    # Asked, not killed, so that it removes its lock file and socket.
    kill -TERM "$display_server" 2>/dev/null || true
    wait "$display_server" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Sleeping by a read that times out on a pipe nobody writes to, so that polling forks nothing.
mkfifo "$work/never"
exec 9<>"$work/never"
nap() { read -r -t "$1" -u 9 || true; }

# Microseconds on the wall clock.
wall_clock() { printf '%s' "${EPOCHREALTIME/./}"; }

# The processor time of every thread of process $1 so far, in nanoseconds. The scheduler's own
# count: utime and stime in /proc/PID/stat come in whole clock ticks, too coarse for an idle
# window's few milliseconds a second.
processor_time() {
  local total=0 statistics running rest
  if [[ -r /proc/self/schedstat ]]; then
    for statistics in /proc/"$1"/task/*/schedstat; do
      if read -r running rest 2>/dev/null <"$statistics"; then
        total=$((total + running))
      fi
    done
  else
    local fields
    read -r -a fields <"/proc/$1/stat"
    # utime and stime are fields 14 and 15; a program name with spaces would shift them, ours have none.
    total=$(((fields[13] + fields[14]) * 1000000000 / $(getconf CLK_TCK)))
  fi
  printf '%s' "$total"
}

# The resident memory of process $1, in kB: its peak so far (VmHWM), or with `now` as $2 what it
# holds at present (VmRSS).
peak_memory() {
  local key value wanted=VmHWM:
  [[ ${2:-} == now ]] && wanted=VmRSS:
  while read -r key value _; do
    if [[ $key == "$wanted" ]]; then
      printf '%s' "$value"
      return
    fi
  done <"/proc/$1/status"
}

is_running() {
  local state
  read -r state 2>/dev/null <"/proc/$1/stat" || return 1
  state=${state##*) }
  [[ ${state:0:1} != Z ]]
}

start_display() {
  Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp 3>"$work/display" >/dev/null 2>"$work/xvfb.log" &
  display_server=$!
  local attempt number
  for ((attempt = 0; attempt < 250; attempt++)); do
    [[ -s $work/display ]] && break
    is_running "$display_server" || fail "Xvfb stopped before it took a display: $(tail -n 3 "$work/xvfb.log")"
    nap 0.02
  done
  [[ -s $work/display ]] || fail "Xvfb took no display within 5 s"
  read -r number <"$work/display"
  export DISPLAY=":$number"
  export SDL_VIDEODRIVER=x11
  unset WAYLAND_DISPLAY
}

# What the running program wrote last, for a message.
last_words() { tail -n 5 "$program_log"; }

# A data directory whose save file holds the consent, so that the game shows its table at once:
# the headless game passes the consent panel as a player does, and saves.
agreed_data_directory() {
  mkdir -p "$1"
  printf 'press consent-privacy\npress consent-support\npress consent-ads\npress consent-finish\n' >"$work/consent.txt"
  "$game" --headless --data-dir "$1" --script "$work/consent.txt" >/dev/null 2>&1 ||
    fail "the headless game could not give the consent in $1"
}

# Starts the command (after the run's name, $1) with its standard error in $work/$1.log and waits
# for its first frame. Sets `first_frame` to the milliseconds the program's notice gives (n/a
# when it gives none).
launch() {
  local attempt line
  program_name=$1
  program_log=$work/$1.log
  shift
  "$@" >/dev/null 2>"$program_log" &
  program_running=$!
  for ((attempt = 0; attempt < START_TIMEOUT_SECONDS * 50; attempt++)); do
    if [[ -e $program_log ]]; then
      while read -r line; do
        if [[ $line =~ ^first\ frame\ shown\ ([0-9]+)\ ms ]]; then
          first_frame=${BASH_REMATCH[1]}
          return
        elif [[ $line == "first frame shown"* ]]; then
          first_frame=n/a
          return
        fi
      done <"$program_log"
    fi
    is_running "$program_running" || fail "$program_name ended before it showed a frame: $(last_words)"
    nap 0.02
  done
  fail "$program_name wrote no 'first frame shown' to its standard error within $START_TIMEOUT_SECONDS s"
}

# Samples the running program's processor time (nanoseconds, into `processor`) and the wall clock
# (microseconds, into `wall`) over the span of the command given.
sample() {
  local processor_before wall_before
  processor_before=$(processor_time "$program_running")
  wall_before=$(wall_clock)
  "$@"
  is_running "$program_running" || fail "$program_name ended while it was measured: $(last_words)"
  processor=$(($(processor_time "$program_running") - processor_before))
  wall=$(($(wall_clock) - wall_before))
}

# Waits for the running program to write the file $1.
wait_for_file() {
  local attempt
  for ((attempt = 0; attempt < START_TIMEOUT_SECONDS * 100; attempt++)); do
    [[ -e $1 ]] && return
    is_running "$program_running" || fail "$program_name ended before it wrote $(basename "$1"): $(last_words)"
    nap 0.01
  done
  fail "$program_name wrote no $(basename "$1") within $START_TIMEOUT_SECONDS s"
}

# Sets `memory` to the running program's peak memory, then closes it as a window manager would
# and waits for it to end.
close_program() {
  local attempt
  memory=$(peak_memory "$program_running")
  kill -TERM "$program_running" 2>/dev/null || true
  for ((attempt = 0; attempt < STOP_TIMEOUT_SECONDS * 50; attempt++)); do
    is_running "$program_running" || break
    nap 0.02
  done
  kill -KILL "$program_running" 2>/dev/null || true
  wait "$program_running" 2>/dev/null || true
  program_running=""
}

# Runs the command (after the run's name, $1) and samples it for a while once it has settled.
# Sets first_frame, processor, wall and memory.
measure_settled_window() {
  launch "$@"
  nap "$SETTLE_SECONDS"
  sample nap "$SAMPLE_SECONDS"
  close_program
}

# The running program's window, by its title $1.
find_window() {
  local attempt found
  for ((attempt = 0; attempt < START_TIMEOUT_SECONDS * 10; attempt++)); do
    found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    if [[ -n $found ]]; then
      printf '%s' "$found"
      return
    fi
    nap 0.1
  done
  fail "$program_name showed no window named $1"
}

# Xvfb has no window manager, so nothing can be minimised there: the window is unmapped instead,
# which is what a window manager does to a minimised window, and the program sees it hidden.
# Runs the command (after the run's name, $1) and samples it while its window is unmapped. Sets
# first_frame, processor, wall and memory.
measure_hidden_window() {
  local window
  launch "$@"
  window=$(find_window Klondike)
  nap "$SETTLE_SECONDS"
  xdotool windowunmap --sync "$window"
  nap 0.5
  sample nap "$SAMPLE_SECONDS"
  xdotool windowmap --sync "$window"
  close_program
}

# Steps the window's size a pixel at a time, down and back up to 540x960, then lets it settle.
# Sets `resized_memory` to the memory it holds then (VmRSS) and memory to its peak.
measure_resizing() {
  local window step half=$((RESIZE_STEPS / 2))
  launch "$@"
  window=$(find_window Klondike)
  nap "$SETTLE_SECONDS"
  for ((step = 1; step <= half; step++)); do
    xdotool windowsize "$window" $((540 - step)) $((960 - step))
  done
  for ((step = half - 1; step >= 0; step--)); do
    xdotool windowsize "$window" $((540 - step)) $((960 - step))
  done
  nap "$SETTLE_SECONDS"
  resized_memory=$(peak_memory "$program_running" now)
  close_program
}

write_tapping_script() {
  local tap
  {
    echo "# Let the deal end."
    echo "frames $FRAMES_PER_SECOND"
    for ((tap = 0; tap < WARM_UP_TAPS; tap++)); do
      echo "tap-object StockButton"
      echo "frames $((FRAMES_PER_TAP - 1))"
    done
    echo "dump $work/moving-start.json"
    for ((tap = 0; tap < MEASURED_TAPS; tap++)); do
      echo "tap-object StockButton"
      echo "frames $((FRAMES_PER_TAP - 1))"
    done
    echo "dump $work/moving-end.json"
    echo "# Open until the benchmark closes the window."
    echo "wait 600"
  } >"$work/taps.txt"
}

# The game with its stock tapped again and again, sampled from the first dump of its script to
# the second. Sets first_frame, processor, wall and memory.
measure_game_tapping() {
  write_tapping_script
  rm -rf "$work/game-tapping-data" && agreed_data_directory "$work/game-tapping-data"
  launch game-tapping "$game" "${verbose[@]}" --deck "$DECK" --data-dir "$work/game-tapping-data" --script "$work/taps.txt"
  wait_for_file "$work/moving-start.json"
  sample wait_for_file "$work/moving-end.json"
  close_program
}

# The card objects of a state dump, to tell whether the taps drew cards.
card_objects() { awk '/^ "cards": \[/ { inside = 1 } inside { print } inside && /^ \],?$/ { exit }' "$1"; }

# The median of the figures given (the mean of the middle two of an even count), or n/a when any
# is unknown.
median() {
  local figure
  for figure in "$@"; do
    if [[ $figure == n/a ]]; then
      printf 'n/a'
      return
    fi
  done
  printf '%s\n' "$@" | sort -n | awk '{ figures[NR] = $1 } END {
    if (NR % 2) { printf "%d", figures[(NR + 1) / 2] } else { printf "%d", (figures[NR / 2] + figures[NR / 2 + 1]) / 2 } }'
}

# One row: label, game figure, bare figure, the divisor that turns them into the unit shown, and
# the decimals to show.
row() {
  awk -v label="$1" -v game="$2" -v bare="$3" -v divisor="$4" -v decimals="$5" '
    function shown(value) { return value == "n/a" ? "n/a" : sprintf("%." decimals "f", value / divisor) }
    BEGIN {
      ratio = (game == "n/a" || bare == "n/a" || bare == 0) ? "n/a" : sprintf("%.2f", game / bare)
      printf "%-36s%11s%11s%11s\n", label, shown(game), shown(bare), ratio
    }'
}

start_display
# The X server's first client pays for its keyboard map and the first start of all for cold file
# caches: a throwaway start, so that neither program measured pays for coming first.
launch warm-up "$bare" --redraw when-changed --seconds 600
close_program

# Builds from before --verbose wrote their first-frame notice unasked.
verbose=()
if "$game" --help 2>/dev/null | grep -q -- --verbose; then
  verbose=(--verbose)
fi

game_first_frames=() game_idles=() game_frames=() game_memories=()
bare_first_frames=() bare_idles=() bare_frames=() bare_memories=()
frames=$((MEASURED_TAPS * FRAMES_PER_TAP))
for ((round = 1; round <= ROUNDS; round++)); do
  echo "window_benchmark: round $round of $ROUNDS" >&2
  rm -rf "$work/game-idle-data" && agreed_data_directory "$work/game-idle-data"
  measure_settled_window game-idle "$game" "${verbose[@]}" --deck "$DECK" --data-dir "$work/game-idle-data"
  game_first_frames+=("$first_frame") game_idles+=($((processor * 1000 / wall))) game_memories+=("$memory")

  measure_settled_window bare-idle "$bare" --redraw when-changed --seconds 600
  bare_first_frames+=("$first_frame") bare_idles+=($((processor * 1000 / wall))) bare_memories+=("$memory")

  rm -rf "$work/game-tapping-data" "$work"/moving-*.json
  measure_game_tapping
  game_first_frames+=("$first_frame") game_frames+=($((processor / frames))) game_memories+=("$memory")
  game_rate=$(awk -v frames="$frames" -v wall="$wall" 'BEGIN { printf "%.1f", frames * 1e6 / wall }')

  measure_settled_window bare-redrawing "$bare" --redraw every-frame --seconds 600
  bare_first_frames+=("$first_frame") bare_frames+=($((processor * 1000000 / (wall * FRAMES_PER_SECOND))))
  bare_memories+=("$memory")
done

# The game left alone once the first launch's tip has faded, with the menu opened ($1 = menu)
# or not, sampled from half a second later. Sets processor and wall.
measure_late_idle() {
  local name=game-late-$1
  agreed_data_directory "$work/$name-data"
  {
    echo "wait $LATE_IDLE_SECONDS"
    [[ $1 == menu ]] && echo "press menu"
    echo "dump $work/$name.json"
    echo "wait 600"
  } >"$work/$name.txt"
  launch "$name" "$game" "${verbose[@]}" --deck "$DECK" --data-dir "$work/$name-data" --script "$work/$name.txt"
  wait_for_file "$work/$name.json"
  nap 0.5
  sample nap "$SAMPLE_SECONDS"
  close_program
}

measure_late_idle table
game_late_idle=$((processor * 1000 / wall))
measure_late_idle menu
game_menu_idle=$((processor * 1000 / wall))

agreed_data_directory "$work/game-hidden-data"
measure_hidden_window game-hidden "$game" "${verbose[@]}" --deck "$DECK" --data-dir "$work/game-hidden-data"
game_hidden=$((processor * 1000 / wall))

agreed_data_directory "$work/game-resizing-data"
measure_resizing game-resizing "$game" "${verbose[@]}" --deck "$DECK" --data-dir "$work/game-resizing-data"
game_resized_peak=$memory

moving_mark=""
if [[ $(card_objects "$work/moving-start.json") == "$(card_objects "$work/moving-end.json")" ]]; then
  moving_mark=" *"
fi

echo "Window benchmark: the game and a bare SDL window, $DISPLAY (Xvfb), 540x960 window, 60 Hz cap,"
echo "medians of $ROUNDS interleaved rounds"
echo
printf '%-36s%11s%11s%11s\n' "" game bare game/bare
row "first frame shown (ms)" "$(median "${game_first_frames[@]}")" "$(median "${bare_first_frames[@]}")" 1 0
row "CPU while idle (ms per second)" "$(median "${game_idles[@]}")" "$(median "${bare_idles[@]}")" 1000 2
row "CPU per frame, cards moving (ms)$moving_mark" "$(median "${game_frames[@]}")" "$(median "${bare_frames[@]}")" 1000000 3
row "peak memory, VmHWM (MiB)" "$(median "${game_memories[@]}")" "$(median "${bare_memories[@]}")" 1024 1
echo
printf '%-36s%11s\n' "" game
printf '%-36s%11s\n' "CPU idle, tip over (ms per second)" "$(awk -v value="$game_late_idle" 'BEGIN { printf "%.2f", value / 1000 }')"
printf '%-36s%11s\n' "  the same, menu open (ms per s)" "$(awk -v value="$game_menu_idle" 'BEGIN { printf "%.2f", value / 1000 }')"
printf '%-36s%11s\n' "CPU while hidden (ms per second)" "$(awk -v value="$game_hidden" 'BEGIN { printf "%.2f", value / 1000 }')"
printf '%-36s%11s\n' "memory after $RESIZE_STEPS sizes, VmRSS (MiB)" "$(awk -v value="$resized_memory" 'BEGIN { printf "%.1f", value / 1024 }')"
printf '%-36s%11s\n' "peak memory while resizing (MiB)" "$(awk -v value="$game_resized_peak" 'BEGIN { printf "%.1f", value / 1024 }')"
cat <<NOTES

Each round starts the game twice (idle, then its stock tapped) and the bare window twice (idle,
then redrawing every frame), one after the other; each figure is the median over the rounds.
first frame: from the start of the process to its first frame presented, as the program writes it
  on standard error (to within 5 ms); the median of all its starts.
idle: processor time of all its threads over $SAMPLE_SECONDS s, from $SETTLE_SECONDS s after the first frame, when the
  deal has ended. The bare window presents only after window events (--redraw when-changed),
  as the game skips presenting unchanged frames.
per frame: the game's $frames frames while its stock is tapped every $FRAMES_PER_TAP frames, after a first pass
  through the stock ($game_rate frames a second in the last round); the bare window draws a felt
  and 52 moving cards and presents every frame (--redraw every-frame), its frames counted at
  $FRAMES_PER_SECOND a second.
peak memory: VmHWM just before the program is closed, the median of all its runs.
tip over: as idle, sampled from $LATE_IDLE_SECONDS.5 s after the start, when the first launch's double-tap tip has
  faded, with the table alone and with the menu opened at $LATE_IDLE_SECONDS s and left open.
hidden: as idle, while the window is unmapped (xdotool windowunmap): Xvfb has no window manager to
  minimise it, and unmapping is what one does to a minimised window.
resizing: the window stepped a pixel at a time from 540x960 to $((540 - RESIZE_STEPS / 2))x$((960 - RESIZE_STEPS / 2)) and back ($RESIZE_STEPS sizes, as
  dragging its edge does), then VmRSS $SETTLE_SECONDS s later, and VmHWM over the run.
NOTES
if [[ -n $moving_mark ]]; then
  echo "* The stock taps drew no card (the table ended as it began): the game's frames showed no"
  echo "  movement, so its figure is of unchanged frames."
fi
