# GStreamer for voice over WebRTC (webrtcbin, webrtcdsp, Opus): its development files come from Debian
# (scripts/setup installs libgstreamer1.0-dev, libgstreamer-plugins-base1.0-dev and
# libgstreamer-plugins-bad1.0-dev; the elements from gstreamer1.0-plugins-base, -good, -bad and -nice).
# Only the voice module (libzelto_voice.so), the stand-in back end, the voice tests and the benchmarks
# link it: never the program or the application library, which load the module on first use.
pkg_check_modules(GSTREAMER_VOICE REQUIRED IMPORTED_TARGET GLOBAL
    gstreamer-1.0 gstreamer-sdp-1.0 gstreamer-webrtc-1.0 gstreamer-app-1.0 gstreamer-audio-1.0)
