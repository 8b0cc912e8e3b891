// The editor library.
