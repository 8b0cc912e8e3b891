#!/usr/bin/env bash
# Writes the sample cooking video "Pelorin Video.avi": a moving test picture,
# 160 x 120 at one frame per second, MJPEG in AVI, 1280 seconds long (the
# chapter table reaches second 1278). The running time is written on the
# picture when GStreamer's text overlay (timeoverlay) is installed.
#
#   make-pelorin-video.sh "<data folder>/Pelorin Video.avi" [seconds]
#
# Needs gst-launch-1.0 (gstreamer1.0-tools) with gstreamer1.0-plugins-base and
# gstreamer1.0-plugins-good. The file is written beside its final name and
# renamed when complete, so an interrupted run leaves no half video.
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 OUTPUT.avi [seconds]" >&2
  exit 2
fi
out=$1
seconds=${2:-1280}
case $seconds in
  ''|*[!0-9]*) echo "$0: seconds must be a whole number" >&2; exit 2 ;;
esac

overlay=()
if gst-inspect-1.0 timeoverlay >/dev/null 2>&1; then
  overlay=(timeoverlay halignment=center valignment=bottom "font-desc=Sans 12" !)
fi

part="$out.part"
trap 'rm -f "$part"' EXIT
gst-launch-1.0 -q \
  videotestsrc num-buffers="$seconds" pattern=smpte horizontal-speed=2 \
  ! video/x-raw,width=160,height=120,framerate=1/1 \
  ! "${overlay[@]}" jpegenc quality=40 \
  ! avimux ! filesink location="$part"
mv -f "$part" "$out"
trap - EXIT
