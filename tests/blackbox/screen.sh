# Shared by the black-box scripts: reading the X screen. Sourced after the
# script has set $work (its scratch folder) and $name (its failure picture
# is saved as ./$name-failure.png).

fail() { echo "FAIL: $*"; import -window root "$work/failure.png" 2>/dev/null && cp "$work/failure.png" "./$name-failure.png"; exit 1; }

# "r,g,b" of one screen pixel.
pixel() {
  import -window root "$work/shot.png"
  convert "$work/shot.png" -crop "1x1+$1+$2" -depth 8 txt:- | sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1,\2,\3/p' | head -1
}

# Waits up to ten seconds for the colour: a loaded machine may be slow to
# deliver the keys and repaint.
expect_pixel() { # x y r,g,b what
  local got
  for _ in $(seq 40); do
    got=$(pixel "$1" "$2")
    [ "$got" = "$3" ] && return 0
    sleep 0.25
  done
  fail "$4: pixel ($1,$2) is $got, expected $3"
}
