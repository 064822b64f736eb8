// How long a watched game leaves between two moves, in milliseconds, so that it can be
// followed; the help says it too.
export const WATCHED_PACE = 500;
