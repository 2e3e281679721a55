package pelorin.host;

/** The stand-in SMS-code service; its result comes back through onMobCodeSaved. */
public final class HostSms {
    private HostSms() {}

    public static native void onMobCodeSaved(int result);
}
