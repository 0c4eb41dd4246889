#!/bin/sh
# The player's process holds the sound path and the decoders once each: the sound output's code
# is melvox_sound.so's alone and the decoders' melvox_songs.so's alone, not copied into the
# executable or the modules. Argument: the folder the player was built into.
set -eu
bin=$1
holds() { nm -C --defined-only "$bin/$1" | grep -q "$2"; }
fail=0
for file in melvox melvox_program.so melvox_songs.so; do
  if holds "$file" 'media::SoundOutput::write'; then echo "$file holds a sound output of its own"; fail=1; fi
done
for file in melvox melvox_sound.so melvox_program.so; do
  if holds "$file" 'media::DecodedSource::read'; then echo "$file holds decoders of its own"; fail=1; fi
done
holds melvox_sound.so 'media::SoundOutput::write' || { echo "melvox_sound.so holds no sound output"; fail=1; }
holds melvox_songs.so 'media::DecodedSource::read' || { echo "melvox_songs.so holds no decoders"; fail=1; }
exit $fail
