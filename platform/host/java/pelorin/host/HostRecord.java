package pelorin.host;

import java.util.ArrayList;
import java.util.List;

/** Every call the native side makes into the stand-in host, in arrival order. */
public final class HostRecord {
    private static final class Call {
        final String method;
        final String signature;
        final String[] args;

        Call(String method, String signature, String[] args) {
            this.method = method;
            this.signature = signature;
            this.args = args;
        }
    }

    private static final List<Call> calls = new ArrayList<>();

    private HostRecord() {}

    static synchronized void add(String method, String signature, Object... args) {
        String[] text = new String[args.length];
        for (int i = 0; i < args.length; i++) {
            text[i] = args[i] == null ? null : String.valueOf(args[i]);
        }
        calls.add(new Call(method, signature, text));
    }

    public static synchronized int count() {
        return calls.size();
    }

    public static synchronized String method(int index) {
        return index >= 0 && index < calls.size() ? calls.get(index).method : null;
    }

    public static synchronized String signature(int index) {
        return index >= 0 && index < calls.size() ? calls.get(index).signature : null;
    }

    public static synchronized String[] args(int index) {
        return index >= 0 && index < calls.size() ? calls.get(index).args.clone() : null;
    }

    public static synchronized void clear() {
        calls.clear();
    }
}
