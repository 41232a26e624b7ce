# shellcheck shell=bash
# Sourced by the test scripts whose cases are a command's exit status and a
# text it says: each case is told as "ok: NAME" or "FAILED: ..." with what the
# command said, and counted in `failures`.
failures=0

# verdict NAME WANTED(pass|fail) STATUS OUTPUT TEXT_IT_SAYS
verdict() {
  local name=$1 wanted=$2 status=$3 output=$4 said=$5
  if [[ $wanted == pass && $status -ne 0 || $wanted == fail && $status -eq 0 ]]; then
    echo "FAILED: $name: exit status $status, wanted it to $wanted; its output:"
    echo "$output"
    failures=$((failures + 1))
  elif ! grep -qF -- "$said" <<<"$output"; then
    echo "FAILED: $name: it did not say \"$said\"; its output:"
    echo "$output"
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
}
