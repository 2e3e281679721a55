package pelorin.host;

/** An activity that has none of the host methods, for the lookup-failure paths. */
final class BareActivity {
    BareActivity() {}
}
