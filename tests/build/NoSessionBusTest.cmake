# Run by ctest: the environment it gives every test names no session bus.
if(NOT "$ENV{DBUS_SESSION_BUS_ADDRESS}" STREQUAL "disabled:")
  message(FATAL_ERROR "ctest runs its tests with DBUS_SESSION_BUS_ADDRESS=\"$ENV{DBUS_SESSION_BUS_ADDRESS}\", not \"disabled:\"")
endif()
