# Read by ctest before it runs any test: every test, and every program a test
# starts, runs with no session bus. Without one named, the video library's
# start asks D-Bus to launch one, which forks; under the address sanitizer
# the forked child can find the allocator's lock held by another thread at
# the fork and spin on it for good, and the program waits on it for good.
set(ENV{DBUS_SESSION_BUS_ADDRESS} "disabled:")
