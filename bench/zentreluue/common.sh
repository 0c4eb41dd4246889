# Helpers the small decoder's bench scripts share: a work folder as the program's C: drive, runs
# timed with GNU time, best of three. Sourced; `work` and `program` are set by the caller.

# Seconds and peak KiB of one run: "<seconds> <kib>".
measure() { /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null 2>&1 || true; cat "$work/time"; }
best() { # best of three: "<seconds> <kib>"
  local b="" line
  for _ in 1 2 3; do
    line=$(measure "$@")
    if [ -z "$b" ] || awk -v a="${line%% *}" -v c="${b%% *}" 'BEGIN{exit !(a<c)}'; then b=$line; fi
  done
  echo "$b"
}
# The program sees the suite's drives: Z: is the host's root.
winpath() { echo "Z:${1//\//\\}"; }
# Lets each run start from an empty output folder.
fresh() { rm -rf "${work:?}/$1"; mkdir -p "$work/$1"; cp "$work/${2#"$work/"}" "$work/$1/"; }
# A mail of n one-byte Base64 attachments, each under a name of its own.
attachments() { # count, output file
  awk -v n="$1" 'BEGIN {
    b64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
    printf "From: a@example.com\r\nSubject: many\r\nMIME-Version: 1.0\r\n"
    printf "Content-Type: multipart/mixed; boundary=\"b\"\r\n\r\n"
    for (i = 0; i < n; i++) {
      c = i % 256
      printf "--b\r\nContent-Type: application/octet-stream; name=\"att%d.bin\"\r\n", i
      printf "Content-Transfer-Encoding: base64\r\n"
      printf "Content-Disposition: attachment; filename=\"att%d.bin\"\r\n\r\n", i
      printf "%s%s==\r\n", substr(b64, int(c / 4) + 1, 1), substr(b64, (c % 4) * 16 + 1, 1)
    }
    printf "--b--\r\n"
  }' >"$2"
}
