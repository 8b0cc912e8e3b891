// The platform library.
