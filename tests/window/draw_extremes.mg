# The window's drawing at its extremes, for a run under the undefined-behaviour sanitizer (draw_sanitized.sh): the
# menu, the start of every level, then canvases and a minimap with the sizes data can give them. Nothing here
# checks a picture; the sanitizer checks every conversion the drawing makes.
set AdNetworkSettings::offline true
frames 3
screenshot menu.png
# A canvas laid out for a screen of almost no size makes every size on it enormous, one for a vast screen tiny.
set @Canvas.referenceResolution 1e-20,1e-20,0
frames 2
screenshot tiny_reference.png
set @Canvas.referenceResolution 3e38,3e38,0
frames 2
set @Canvas.referenceResolution 1280,720,0
load 1
frames 2
load 2
frames 2
load 3
frames 2
load 4
frames 2
load 5
frames 2
load 6
frames 2
load 7
frames 2
screenshot level7.png
# A minimap that covers almost nothing: every wall and marker lands infinitely far out.
set @Minimap.range 1e-10
frames 2
screenshot tiny_range.png
set @Minimap.range 3e38
frames 2
set @Canvas.referenceResolution 1e-20,1e-20,0
set @Minimap.range 1e-30
frames 2
screenshot both.png
load 8
frames 2
load 9
frames 2
load 10
frames 2
load 11
frames 2
load 12
frames 2
load 13
frames 2
load 14
frames 2
load 15
frames 2
load 16
frames 2
load 17
frames 2
load 18
frames 2
screenshot level18.png
