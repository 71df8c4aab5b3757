#!/usr/bin/env bash
# Every speed and memory target in one run, each figure beside its floor
# (the peer command's own figure) and its target:
#
#   bench/compare_speed.sh [--dpi N] [--only SECTION,...] [--against OLD_BENCH]
#                          [--instructions] [FILE...]
#
# --against OLD_BENCH names the rezirezu-bench of an older build (its data
# beside it, as built): the drawings, slides, scans and photos sections then
# also measure it in turn with this build, and each such row gives this
# build's cost over the older one's (target at most 1.05x), so a step back
# shows, and the minor page faults of both (target at most 1.15x). With
# --instructions those rows also count the instructions of one run of each
# under callgrind (valgrind), which a busy machine does not move.
#
# Sections, in order (all by default):
#   startup   a run with no work (`rezirezu-bench` without arguments) beside
#             `mutool` without arguments, median of 21 starts (under 15 ms);
#   fonts     CPU of converting an empty page with the font set-up kept from
#             an earlier run beside a first run (no cache kept yet): what
#             the installed-fonts cache saves;
#   small     one-page .docx and .epub beside `mutool draw -F stext`, CPU
#             (.epub within 3.5x, a page with a table too; .docx within 2x);
#   books     .epub of 30 text pages beside stext, CPU (within 1.3x), and of
#             30 pages every other one a table;
#   library   .docx beside `mutool draw -F stext` on every FILE (within 2x);
#   drawings  10 pages of 20,000 squares per format beside stext, CPU
#             (.docx within 20x, .pptx within 11x, .rtf within 10x, .xlsx
#             within 5x); with --against every format against the older
#             build;
#   slides    .pptx of 100 and of 986 text pages beside stext, CPU;
#   scans     a 20-page scan (a 2500 x 3500 JPEG a page, no text) in every
#             format beside stext, CPU; with --against the peak resident
#             size of each beside the older build's too (at most 1.1x);
#   photos    a 30-page photo book (a JPEG and a caption a page) in every
#             format beside stext, CPU; with --against peaks as the scans;
#   pictures  one page of 40,000 and of 160,000 one-pixel pictures as .txt,
#             .docx and page images, and of 100,000 as .docx, 40 pages each
#             drawing one and the same 5000 x 4000 JPEG and 20 scans cut
#             short as .docx and page images, beside stext, CPU; how the
#             pixels' CPU grows with their count (160,000 over 40,000 at
#             most 4.5x, 100,000 over 40,000 at most 2.8x: 4x and 2.5x are
#             linear); with --against beside the older build too (the
#             pixels at most 1.05x, the shared picture and the cut scans at
#             most 1.1x, and their peak resident size at most 1.1x);
#   sheets    .csv of 1000 text pages, a file a page, beside .xlsx of them,
#             CPU (within 1.5x);
#   memory    peak memory of .rtf, .doc and .txt (and .docx) on those
#             squares and on 1000 text pages, beside stext's (under 64 MB;
#             .docx under 300 and 80 MB);
#   allocator peak memory of .xlsx and .csv of 986 text pages in one sheet,
#             and CPU of the squares as .docx and .pptx, with the allocator
#             settings once tried (glibc's mmap threshold at 32 MiB and trim
#             threshold at 256 MiB, given through GLIBC_TUNABLES) beside
#             without them, as built (peaks at most 73 and 96 MiB);
#   deflate   what each deflate level costs and gives on the packages of the
#             squares (.docx) and of a one-page book (rezirezu-bench-deflate);
#   images    page images at --dpi (default 150) beside `pdftoppm -jpeg`
#             (within 1.5x), with the bytes each wrote;
#   ocr       a whole OCR conversion of one page (its rendering included)
#             beside `tesseract` alone on the page pre-rendered by `mutool
#             draw -r 288 -c gray`, and beside that rendering plus tesseract,
#             one thread each, CPU (within 1.2x of tesseract alone);
#   preview   the preview beside `mutool draw` at zoom 72, 96, 144 and 200
#             (rezirezu-bench-preview, when built; within 1.2x).
#
# Comparisons are medians of runs in which the two commands take turns, all
# on one processor;
# CPU time (user and system, bench/timed_run.py --cpu) where the section
# says so, as the machine may be shared. FILEs (library, images) default to
# the fixture library (tests/data and what rezirezu-fixture-library
# writes). Set REZIREZU_BUILD to measure another build folder (default
# build/).
set -euo pipefail

# The commands compared take turns on one processor: the processors of a
# shared machine run at different speeds from moment to moment (the same
# work measured 0.08 or 0.11 s by where it ran), which moved the medians by
# half.
# The last processor this process may use.
cpu=$(awk '/^Cpus_allowed_list/ { n = split($2, a, /[,-]/); print a[n] }' /proc/self/status)
if [[ -z ${REZIREZU_ONE_PROCESSOR:-} && -n $cpu ]] && command -v taskset >/dev/null &&
  taskset -c "$cpu" true 2>/dev/null; then
  REZIREZU_ONE_PROCESSOR=1 exec taskset -c "$cpu" "$0" "$@"
fi

root=$(cd "$(dirname "$0")/.." && pwd)
build=${REZIREZU_BUILD:-$root/build}
bench=$build/bin/rezirezu-bench
deflate_bench=$build/bin/rezirezu-bench-deflate
preview_bench=$build/bin/rezirezu-bench-preview
library=$build/bin/rezirezu-fixture-library
dpi=150
only=startup,fonts,small,books,library,drawings,slides,scans,photos,sheets,memory,allocator,deflate
only+=,pictures,images,ocr,preview
older=
instructions=
files=()
while [[ $# -gt 0 ]]; do
  case $1 in
    --dpi) dpi=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    --against)
      # A path of the user's, never a command looked up or a shell word.
      older=$(realpath -e -- "$2") || { echo "no older bench: $2" >&2; exit 2; }
      if [[ ! -f $older || ! -x $older ]]; then echo "not a program: $2" >&2; exit 2; fi
      shift 2 ;;
    --instructions) instructions=1; shift ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) files+=("$1"); shift ;;
  esac
done
# The fixture library is only made when no FILE is given.
needed=("$bench" mutool pdftoppm tesseract python3 /usr/bin/time bc)
[[ ${#files[@]} -eq 0 ]] && needed+=("$library")
for tool in "${needed[@]}"; do
  if ! command -v "$tool" >/dev/null; then echo "missing: $tool" >&2; exit 2; fi
done
if [[ -n $instructions ]] && ! command -v valgrind >/dev/null; then
  echo "missing: valgrind" >&2; exit 2
fi
wanted() { [[ ",$only," == *",$1,"* ]]; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [[ ${#files[@]} -eq 0 ]]; then
  mkdir -p "$work/library"
  cp "$root"/tests/data/*.pdf "$work/library/"
  "$library" "$work/library" >/dev/null
  files=("$work"/library/*.pdf)
fi
python3 "$root/bench/make_load_pdfs.py" "$work/load"
load=$work/load

timed_run=$root/bench/timed_run.py
ratio() { echo "if ($2 > 0) $1 / $2 else 0" | bc -l; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Median wall-clock milliseconds of 21 runs of a command (the clock covers
# the command's own process).
median_ms() {
  local i
  for i in $(seq 21); do python3 "$timed_run" -- "$@"; done |
    sort -n | sed -n 11p | awk '{printf "%.1f", $1 * 1000}'
}

# Median CPU seconds of RUNS runs of two commands taking turns, and the
# median wall-clock seconds of the same runs; prints "A_CPU B_CPU A_WALL
# B_WALL". Each command is a string evaluated by bash, so it may set
# variables and chain commands.
cpu_pair() {  # cpu_pair RUNS COMMAND_A COMMAND_B
  local runs=$1 a=$2 b=$3 run side
  for side in a b; do : >"$work/$side.times"; : >"$work/$side.walls"; done
  for ((run = 0; run < runs; run++)); do
    python3 "$timed_run" --cpu -- bash -c "$a" >"$work/run"
    cut -d' ' -f1 <"$work/run" >>"$work/a.times"
    cut -d' ' -f3 <"$work/run" >>"$work/a.walls"
    python3 "$timed_run" --cpu -- bash -c "$b" >"$work/run"
    cut -d' ' -f1 <"$work/run" >>"$work/b.times"
    cut -d' ' -f3 <"$work/run" >>"$work/b.walls"
  done
  echo "$(median <"$work/a.times") $(median <"$work/b.times")" \
    "$(median <"$work/a.walls") $(median <"$work/b.walls")"
}

# Median CPU seconds of RUNS runs of several commands taking turns, then the
# median wall-clock seconds of each, then the median minor page faults of
# each; prints "CPU_1 ... CPU_N WALL_1 ... WALL_N FAULTS_1 ... FAULTS_N".
# The faults count the shell that runs a command too (a few hundred).
cpu_turns() {  # cpu_turns RUNS COMMAND...
  local runs=$1 run i cpus=() walls=() faults=()
  shift
  for ((i = 1; i <= $#; i++)); do
    : >"$work/turn$i.times"; : >"$work/turn$i.walls"; : >"$work/turn$i.faults"
  done
  for ((run = 0; run < runs; run++)); do
    for ((i = 1; i <= $#; i++)); do
      python3 "$timed_run" --cpu --faults -- bash -c "${!i}" >"$work/run"
      cut -d' ' -f1 <"$work/run" >>"$work/turn$i.times"
      cut -d' ' -f3 <"$work/run" >>"$work/turn$i.walls"
      cut -d' ' -f4 <"$work/run" >>"$work/turn$i.faults"
    done
  done
  for ((i = 1; i <= $#; i++)); do
    cpus+=("$(median <"$work/turn$i.times")")
    walls+=("$(median <"$work/turn$i.walls")")
    faults+=("$(median <"$work/turn$i.faults")")
  done
  echo "${cpus[*]} ${walls[*]} ${faults[*]}"
}

# Instructions (millions) of one run of a command under callgrind, summed
# over the processes it starts (the shell and the bench), every thread counted.
instructions_of() {  # instructions_of COMMAND
  # Each process reports to a file of its own: the command sends the
  # bench's standard error, where valgrind would write, to /dev/null.
  rm -f "$work"/callgrind.*
  valgrind --tool=callgrind --trace-children=yes --log-file="$work/callgrind.%p.log" \
    --callgrind-out-file="$work/callgrind.%p.out" bash -c "$1" >/dev/null 2>&1 || true
  awk '/Collected :/ { sum += $NF } END { printf "%.1f", sum / 1e6 }' "$work"/callgrind.*.log
  rm -f "$work"/callgrind.*
}

# Peak resident MiB of one run of a command.
peak_mib() {
  python3 "$timed_run" --peak -- "$@" | awk '{printf "%.1f", $2 / 1024}'
}

row_header() {
  printf '%-34s %10s %10s %8s %8s %-7s %s\n' what ours floor ratio target verdict wall_ratio
}
# The verdict is the first ratio's (CPU where the section measures CPU);
# the wall-clock ratio of the same runs follows when given.
row() {  # row WHAT OURS FLOOR TARGET_RATIO (empty: none) [OURS_WALL FLOOR_WALL]
  local what=$1 ours=$2 floor=$3 target=$4 r verdict="" wall="-"
  r=$(ratio "$ours" "$floor")
  if [[ -n $target ]]; then
    verdict=$(echo "$r <= $target" | bc -l | sed 's/1/met/;s/0/MISSED/')
  fi
  if [[ $# -ge 6 ]]; then wall=$(printf '%.2f' "$(ratio "$5" "$6")"); fi
  printf '%-34s %10.4f %10.4f %8.2f %8s %-7s %s\n' "$what" "$ours" "$floor" "$r" "${target:--}" \
    "$verdict" "$wall"
}
mem_row() {  # mem_row WHAT OURS_MIB FLOOR_MIB TARGET_MIB
  local verdict
  verdict=$(echo "$2 < $4" | bc -l | sed 's/1/met/;s/0/MISSED/')
  printf '%-34s %8s MiB %8s MiB  target under %s MiB %s\n' "$1" "$2" "$3" "$4" "$verdict"
}

if wanted startup; then
  echo "== start-up: a run with no work (target under 15 ms)"
  printf '%-28s %8s\n' command median_ms
  printf '%-28s %8s\n' "rezirezu-bench" "$(median_ms "$bench")"
  printf '%-28s %8s\n' "mutool" "$(median_ms mutool)"
  echo
fi

if wanted fonts; then
  echo "== fonts: CPU seconds of an empty page to .txt, the font set-up kept from an earlier run"
  echo "   (ours) beside a first run, which enumerates the families and keeps them (floor)"
  mkdir -p "$work/fonts/kept"
  XDG_CACHE_HOME=$work/fonts/kept "$bench" convert -f txt -o "$work/fonts" "$load/empty-1.pdf" \
    >/dev/null 2>&1 || true
  read -r kept first kept_wall first_wall < <(cpu_pair 15 \
    "XDG_CACHE_HOME='$work/fonts/kept' '$bench' convert -f txt -o '$work/fonts' '$load/empty-1.pdf'" \
    "rm -rf '$work/fonts/first'; XDG_CACHE_HOME='$work/fonts/first' '$bench' convert -f txt -o '$work/fonts' '$load/empty-1.pdf'")
  row_header
  row "empty page, cache kept" "$kept" "$first" "" "$kept_wall" "$first_wall"
  printf 'CPU saved per run: %.1f ms\n' "$(echo "($first - $kept) * 1000" | bc -l)"
  echo
fi

# One format on one file beside stext, CPU: prints a row.
format_row() {  # format_row RUNS FORMAT FILE TARGET
  local runs=$1 format=$2 file=$3 target=$4 ours floor ours_wall floor_wall
  rm -rf "$work/out"; mkdir -p "$work/out"
  read -r ours floor ours_wall floor_wall < <(cpu_pair "$runs" \
    "rm -rf '$work/out'/*; '$bench' convert -f $format -o '$work/out' '$file'" \
    "mutool draw -F stext -o /dev/null -q '$file'")
  row "$(basename "$file" .pdf) .$format / stext" "$ours" "$floor" "$target" "$ours_wall" "$floor_wall"
}

# One format of one file by this build beside stext and, with --against,
# beside the older build, the three taking turns, CPU: prints a row.
versus_header() {
  # CPU time keeps most of a shared machine's load out of the figures, not
  # all of it: the load is quoted beside them.
  echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) processors"
  printf '%-30s %9s %9s %7s' what ours stext ratio
  if [[ -n $older ]]; then
    printf ' %9s %7s %6s %-7s %s' older /older target verdict wall/older
    # Minor page faults (medians of the same runs; target at most 1.15x):
    # memory given back to the system and taken again, which instructions
    # do not see.
    printf ' %9s %9s %8s %-7s' ours_flt older_flt flt/older flt_vrd
    [[ -n $instructions ]] && printf ' %10s %10s %7s' ours_MIr older_MIr Ir/older
  else
    printf ' %9s %9s' ours_flt stext_flt
  fi
  echo
}
versus_row() {  # versus_row RUNS FORMAT FILE [PAGES [TARGET]]
  local runs=$1 format=$2 file=$3 pages=${4:-} target=${5:-1.05} select="" name ours floor
  local older_cpu r verdict
  local ours_wall floor_wall older_wall ours_flt floor_flt older_flt flt_r convert
  [[ -n $pages ]] && select="-p $pages"
  name="$(basename "$file" .pdf)${pages:+ p$pages} .$format"
  rm -rf "$work/out" "$work/out-older"; mkdir -p "$work/out" "$work/out-older"
  convert="convert -f $format $select"
  local ours_cmd="rm -rf '$work/out'/*; '$bench' $convert -o '$work/out' '$file' >/dev/null 2>&1"
  local floor_cmd="mutool draw -F stext -o /dev/null -q '$file' $pages"
  if [[ -z $older ]]; then
    read -r ours floor ours_wall floor_wall ours_flt floor_flt < <(cpu_turns "$runs" \
      "$ours_cmd" "$floor_cmd")
    last_ours=$ours
    printf '%-30s %9.3f %9.3f %7.2f %9s %9s\n' "$name" "$ours" "$floor" "$(ratio "$ours" "$floor")" \
      "$ours_flt" "$floor_flt"
    return
  fi
  local older_cmd="rm -rf '$work/out-older'/*; '$older' $convert -o '$work/out-older' '$file' >/dev/null 2>&1"
  read -r ours floor older_cpu ours_wall floor_wall older_wall ours_flt floor_flt older_flt \
    < <(cpu_turns "$runs" "$ours_cmd" "$floor_cmd" "$older_cmd")
  last_ours=$ours
  r=$(ratio "$ours" "$older_cpu")
  verdict=$(echo "$r <= $target" | bc -l | sed 's/1/met/;s/0/MISSED/')
  printf '%-30s %9.3f %9.3f %7.2f %9.3f %7.2f %6s %-7s %.2f' "$name" "$ours" "$floor" \
    "$(ratio "$ours" "$floor")" "$older_cpu" "$r" "$target" "$verdict" \
    "$(ratio "$ours_wall" "$older_wall")"
  flt_r=$(ratio "$ours_flt" "$older_flt")
  printf ' %9s %9s %8.2f %-7s' "$ours_flt" "$older_flt" "$flt_r" \
    "$(echo "$flt_r <= 1.15" | bc -l | sed 's/1/met/;s/0/MISSED/')"
  if [[ -n $instructions ]]; then
    local ours_ir older_ir
    ours_ir=$(instructions_of "$ours_cmd")
    older_ir=$(instructions_of "$older_cmd")
    printf ' %10s %10s %7.3f' "$ours_ir" "$older_ir" "$(ratio "$ours_ir" "$older_ir")"
  fi
  echo
}
all_formats=(txt docx doc rtf pptx epub xlsx csv jpeg)

# This build's CPU of a larger load over that of a smaller one (the CPU of
# the last two versus rows): prints a row.
growth_row() {  # growth_row WHAT SMALLER_CPU LARGER_CPU TARGET
  local r
  r=$(ratio "$3" "$2")
  printf '%-44s %9.3f %9.3f %7.2f %6s %s\n' "$1" "$2" "$3" "$r" "$4" \
    "$(echo "$r <= $4" | bc -l | sed 's/1/met/;s/0/MISSED/')"
}

# The peak resident size of this build and of the older one converting FILE
# to each FORMAT, medians of 5 runs taking turns (target at most 1.1x the
# older): prints a row a format.
peak_rows() {  # peak_rows FILE FORMAT...
  local file=$1 format run ours older_peak r
  shift
  for format in "$@"; do
    : >"$work/peaks.ours"; : >"$work/peaks.older"
    for run in 1 2 3 4 5; do
      rm -rf "$work/out"; mkdir -p "$work/out"
      peak_mib "$bench" convert -f "$format" -o "$work/out" "$file" >>"$work/peaks.ours"
      echo >>"$work/peaks.ours"
      rm -rf "$work/out"; mkdir -p "$work/out"
      peak_mib "$older" convert -f "$format" -o "$work/out" "$file" >>"$work/peaks.older"
      echo >>"$work/peaks.older"
    done
    ours=$(median <"$work/peaks.ours")
    older_peak=$(median <"$work/peaks.older")
    r=$(ratio "$ours" "$older_peak")
    printf '%-30s %9s %9s %7.2f %-7s\n' "$(basename "$file" .pdf) .$format" "$ours" "$older_peak" \
      "$r" "$(echo "$r <= 1.1" | bc -l | sed 's/1/met/;s/0/MISSED/')"
  done
}
peak_header() {
  echo "peak resident MiB, median of 5 runs taking turns (target at most 1.1x the older):"
  printf '%-30s %9s %9s %7s %-7s\n' what ours older /older verdict
}

if wanted small; then
  echo "== one page beside mutool draw -F stext, CPU seconds"
  row_header
  format_row 15 docx "$load/text-1.pdf" 2
  format_row 15 epub "$load/text-1.pdf" 3.5
  format_row 15 epub "$load/table-1.pdf" 3.5
  echo
fi

if wanted books; then
  echo "== a book beside mutool draw -F stext, CPU seconds"
  row_header
  format_row 7 epub "$load/text-30.pdf" 1.3
  format_row 7 epub "$load/tables-30.pdf" ""
  echo
fi

if wanted library; then
  echo "== .docx beside mutool draw -F stext (target at most 2x on every file)"
  REZIREZU_BENCH=$bench "$root/bench/compare_with_mutool.sh" --cpu -f docx "${files[@]}"
  echo
fi

if wanted drawings; then
  echo "== 10 pages of 20,000 squares beside mutool draw -F stext, CPU seconds"
  row_header
  format_row 3 docx "$load/squares-10.pdf" 20
  format_row 3 pptx "$load/squares-10.pdf" 11
  format_row 3 rtf "$load/squares-10.pdf" 10
  format_row 3 doc "$load/squares-10.pdf" ""
  format_row 3 xlsx "$load/squares-10.pdf" 5
  echo
  if [[ -n $older ]]; then
    echo "== the squares in every format, this build beside the older one, CPU seconds"
    versus_header
    for format in "${all_formats[@]}"; do versus_row 3 "$format" "$load/squares-10.pdf"; done
    echo
  fi
fi

if wanted slides; then
  echo "== slides of text pages, CPU seconds"
  versus_header
  versus_row 5 pptx "$load/text-100.pdf"
  versus_row 3 pptx "$load/text-1000.pdf" 1-986
  echo
fi

if wanted scans; then
  echo "== a 20-page scan (a 2500 x 3500 JPEG a page) in every format, CPU seconds"
  versus_header
  for format in "${all_formats[@]}"; do versus_row 3 "$format" "$load/scan-20.pdf"; done
  if [[ -n $older ]]; then
    peak_header
    peak_rows "$load/scan-20.pdf" "${all_formats[@]}"
  fi
  echo
fi

if wanted photos; then
  echo "== a 30-page photo book in every format, CPU seconds"
  versus_header
  for format in "${all_formats[@]}"; do versus_row 3 "$format" "$load/photos-30.pdf"; done
  if [[ -n $older ]]; then
    peak_header
    peak_rows "$load/photos-30.pdf" "${all_formats[@]}"
  fi
  echo
fi

if wanted pictures; then
  echo "== many pictures on a page, a picture on every page, and scans cut short, CPU seconds"
  versus_header
  versus_row 5 txt "$load/pixels-40000.pdf"
  versus_row 5 txt "$load/pixels-160000.pdf"
  # Formats that draw the pictures keep them, and let them go, as a page
  # of many does.
  growth=()
  for format in docx jpeg; do
    versus_row 3 "$format" "$load/pixels-40000.pdf"
    pixels_40000=$last_ours
    versus_row 3 "$format" "$load/pixels-160000.pdf"
    growth+=("pixels 160,000 / 40,000 .$format" "$pixels_40000" "$last_ours" 4.5)
    if [[ $format == docx ]]; then
      versus_row 3 "$format" "$load/pixels-100000.pdf"
      growth+=("pixels 100,000 / 40,000 .$format" "$pixels_40000" "$last_ours" 2.8)
    fi
  done
  # A letterhead or background on every page is decoded once.
  versus_row 5 docx "$load/background-40.pdf" "" 1.1
  versus_row 5 jpeg "$load/background-40.pdf" "" 1.1
  versus_row 5 docx "$load/cut-scans-20.pdf" "" 1.1
  versus_row 5 jpeg "$load/cut-scans-20.pdf" "" 1.1
  echo "this build's CPU as the pictures on a page grow (4x and 2.5x are linear):"
  printf '%-44s %9s %9s %7s %6s %s\n' what smaller larger ratio target verdict
  for ((i = 0; i < ${#growth[@]}; i += 4)); do
    growth_row "${growth[i]}" "${growth[i + 1]}" "${growth[i + 2]}" "${growth[i + 3]}"
  done
  if [[ -n $older ]]; then
    peak_header
    peak_rows "$load/background-40.pdf" docx jpeg
    peak_rows "$load/cut-scans-20.pdf" docx jpeg
  fi
  echo
fi

if wanted sheets; then
  echo "== 1000 text pages as .csv, a file a page, beside .xlsx of them, CPU seconds"
  row_header
  rm -rf "$work/out"; mkdir -p "$work/out"
  read -r ours floor ours_wall floor_wall < <(cpu_pair 3 \
    "rm -rf '$work/out'/*; '$bench' convert -f csv -o '$work/out' '$load/text-1000.pdf'" \
    "rm -rf '$work/out'/*; '$bench' convert -f xlsx -o '$work/out' '$load/text-1000.pdf'")
  row "text-1000 .csv / .xlsx" "$ours" "$floor" 1.5 "$ours_wall" "$floor_wall"
  echo
fi

if wanted memory; then
  echo "== peak memory beside mutool draw -F stext's"
  for file in squares-10 text-1000; do
    floor=$(peak_mib mutool draw -F stext -o /dev/null -q "$load/$file.pdf")
    for format in rtf doc txt docx; do
      rm -rf "$work/out"; mkdir -p "$work/out"
      target=64
      if [[ $format == docx ]]; then
        target=$([[ $file == squares-10 ]] && echo 300 || echo 80)
      fi
      mem_row "$file .$format" \
        "$(peak_mib "$bench" convert -f "$format" -o "$work/out" "$load/$file.pdf")" "$floor" "$target"
    done
  done
  echo
fi

if wanted allocator; then
  echo "== the allocator settings: with them (GLIBC_TUNABLES) beside without (as built)"
  tunables=glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold=268435456
  printf '%-34s %9s %9s %s\n' what with_MiB without_MiB "target (without)"
  for format in xlsx csv; do
    target=$([[ $format == xlsx ]] && echo 73 || echo 96)
    rm -rf "$work/out"; mkdir -p "$work/out"
    with=$(GLIBC_TUNABLES=$tunables peak_mib "$bench" convert -f "$format" --one-sheet -p 1-986 \
      -o "$work/out" "$load/text-1000.pdf")
    rm -rf "$work/out"; mkdir -p "$work/out"
    without=$(peak_mib "$bench" convert -f "$format" --one-sheet -p 1-986 -o "$work/out" \
      "$load/text-1000.pdf")
    verdict=$(echo "$without <= $target" | bc -l | sed 's/1/met/;s/0/MISSED/')
    printf '%-34s %9s %9s at most %s %s\n' "986 text pages, one sheet .$format" "$with" "$without" \
      "$target" "$verdict"
  done
  echo "CPU seconds, with the settings (ours) beside without (floor), and the minor page faults"
  echo "of each (with_flt, without_flt):"
  printf '%-34s %10s %10s %8s %8s %-7s %-10s %11s %11s\n' what ours floor ratio target verdict \
    wall_ratio with_flt without_flt
  for format in docx pptx xlsx; do
    read -r ours floor ours_wall floor_wall ours_flt floor_flt < <(cpu_turns 3 \
      "rm -rf '$work/out'/*; GLIBC_TUNABLES=$tunables '$bench' convert -f $format -o '$work/out' '$load/squares-10.pdf'" \
      "rm -rf '$work/out'/*; '$bench' convert -f $format -o '$work/out' '$load/squares-10.pdf'")
    printf '%-93s %11s %11s\n' \
      "$(row "squares-10 .$format with / without" "$ours" "$floor" "" "$ours_wall" "$floor_wall")" \
      "$ours_flt" "$floor_flt"
  done
  echo
fi

if wanted deflate; then
  echo "== deflate levels on the packages of the squares (.docx, .pptx) and of a one-page book"
  if [[ -x $deflate_bench ]]; then
    rm -rf "$work/packages"; mkdir -p "$work/packages"
    "$bench" convert -f docx -o "$work/packages" "$load/squares-10.pdf" >/dev/null
    "$bench" convert -f pptx -o "$work/packages" "$load/squares-10.pdf" >/dev/null
    for file in "${files[@]}"; do
      "$bench" convert -f epub -o "$work/packages" "$file" >/dev/null 2>&1 || true
    done
    "$deflate_bench" "$work"/packages/*.docx "$work"/packages/*.pptx "$work"/packages/*.epub
  else
    echo "rezirezu-bench-deflate is not built"
  fi
  echo
fi

if wanted images; then
  echo "== page images at $dpi dpi beside pdftoppm -jpeg (target at most 1.5x)"
  printf '%-40s %9s %9s %7s %10s %10s\n' file bench_s pdftoppm_s ratio bench_KiB pdftoppm_KiB
  total_bench=0
  total_peer=0
  for file in "${files[@]}"; do
    # The median of five runs each, taking turns.
    bench_times=() peer_times=()
    for run in 1 2 3 4 5; do
      rm -rf "$work/jpeg" "$work/ppm"
      mkdir -p "$work/jpeg" "$work/ppm"
      bench_times+=("$(python3 "$timed_run" -- "$bench" convert -f jpeg --dpi "$dpi" -o "$work/jpeg" \
        "$file" | cut -d' ' -f1)")
      peer_times+=("$(python3 "$timed_run" -- pdftoppm -jpeg -r "$dpi" "$file" "$work/ppm/page" |
        cut -d' ' -f1)")
    done
    bench_s=$(printf '%s\n' "${bench_times[@]}" | sort -n | sed -n 3p)
    peer_s=$(printf '%s\n' "${peer_times[@]}" | sort -n | sed -n 3p)
    bench_kib=$(du -sk "$work/jpeg" | cut -f1)
    peer_kib=$(du -sk "$work/ppm" | cut -f1)
    printf '%-40s %9.3f %9.3f %7.2f %10s %10s\n' "$(basename "$file")" "$bench_s" "$peer_s" \
      "$(ratio "$bench_s" "$peer_s")" "$bench_kib" "$peer_kib"
    total_bench=$(echo "$total_bench + $bench_s" | bc -l)
    total_peer=$(echo "$total_peer + $peer_s" | bc -l)
  done
  printf '%-40s %9.3f %9.3f %7.2f\n' total "$total_bench" "$total_peer" \
    "$(ratio "$total_bench" "$total_peer")"
  echo
fi

if wanted ocr; then
  echo "== OCR of one page, one thread each, CPU seconds"
  # The first page of the letter when the fixture library is measured, else
  # of the first file.
  page_file=${files[0]}
  for file in "${files[@]}"; do
    [[ $(basename "$file") == letter.pdf ]] && page_file=$file
  done
  echo "file: $(basename "$page_file")"
  mkdir -p "$work/ocr"
  mutool draw -q -r 288 -c gray -o "$work/ocr/page.png" "$page_file" 1
  convert_ocr="rm -rf '$work/ocr/out'; mkdir -p '$work/ocr/out'; OMP_THREAD_LIMIT=1 '$bench' convert -f txt --ocr eng -p 1 -o '$work/ocr/out' '$page_file'"
  tesseract_alone="OMP_THREAD_LIMIT=1 tesseract '$work/ocr/page.png' '$work/ocr/tess' --dpi 288 -l eng"
  render_and_tesseract="mutool draw -q -r 288 -c gray -o '$work/ocr/again.png' '$page_file' 1 && $tesseract_alone"
  row_header
  read -r ours floor ours_wall floor_wall < <(cpu_pair 5 "$convert_ocr" "$tesseract_alone")
  row "conversion / tesseract alone" "$ours" "$floor" 1.2 "$ours_wall" "$floor_wall"
  read -r ours floor ours_wall floor_wall < <(cpu_pair 5 "$convert_ocr" "$render_and_tesseract")
  row "conversion / mutool + tesseract" "$ours" "$floor" "" "$ours_wall" "$floor_wall"
  echo
fi

if wanted preview; then
  echo "== preview beside mutool draw at the same resolution (target at most 1.2x)"
  if [[ -x $preview_bench ]]; then
    QT_QPA_PLATFORM=offscreen "$preview_bench" --zoom 72 --zoom 96 --zoom 144 --zoom 200 |
      grep -v '^scroll'
  else
    echo "rezirezu-bench-preview is not built"
  fi
fi
