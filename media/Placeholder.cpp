// The media library.
